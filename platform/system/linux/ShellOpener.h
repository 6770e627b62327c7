#pragma once
// Where ShellExecuteA hands the files it opens on Linux: to the desktop (OpenWithDesktop),
// unless a test has put a stand-in that records them in its place.
#include <functional>
#include <string>

using TShellOpener = std::function<int(const std::string& path)>;

TShellOpener& ShellOpener();
