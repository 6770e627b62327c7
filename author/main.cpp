// discmenu-author: the disc author's tool, on the launcher's own code over the headless
// backend, so that what it reports is what the menu would do.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "author/Commands.h"

int CouldNotRun(const std::string& Why) {
  std::fprintf(stderr, "discmenu-author: %s\n", Why.c_str());
  return kCouldNotRun;
}

int main(int argc, char** argv) {
  TOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "discmenu-author: %s\n\n%s", error.c_str(), HelpText(options.Command));
    return kCouldNotRun;
  }
  if (options.Version) {
    std::printf("discmenu-author %s\n", DISCMENU_VERSION);
    return kNothingWrong;
  }
  if (options.Help) {
    std::fputs(HelpText(options.Command), stdout);
    return kNothingWrong;
  }
  try {
    // The commands work in the disc folder: names given relative to where the tool was
    // started are made whole first.
    for (std::string* path : {&options.Output, &options.Program, &options.WindowsProgram,
                              &options.Iso, &options.UsbImage})
      if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    if (options.Command == "check") return RunCheck(options);
    if (options.Command == "preview") return RunPreview(options);
    if (options.Command == "simulate") return RunSimulate(options);
    return RunPack(options);
  } catch (const std::exception& e) {
    return CouldNotRun(e.what());
  }
}
