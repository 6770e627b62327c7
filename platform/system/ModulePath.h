#pragma once
#include <string>

// The full path of the running program's file, links resolved.
std::string ModuleFileName();
