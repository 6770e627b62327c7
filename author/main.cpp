// discmenu-author: the disc author's tool, on the launcher's own code over the headless
// backend, so that what it reports is what the menu would do.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "author/Commands.h"
#include "author/Json.h"
#include "platform/system/linux/CodePageText.h"

namespace {

bool JsonErrors = false;

int RunCommand(const TOptions& Options) {
  if (Options.Command == "check") return RunCheck(Options);
  if (Options.Command == "preview") return Options.Watch ? RunWatch(Options) : RunPreview(Options);
  if (Options.Command == "simulate") return RunSimulate(Options);
  if (Options.Command == "new") return RunNew(Options);
  if (Options.Command == "button") return RunButton(Options);
  return RunPack(Options);
}

}  // namespace

int CouldNotRun(const std::string& Why) {
  // A script that asked for JSON reads the reason as JSON too; the person at the terminal
  // still sees it on standard error.
  if (JsonErrors) std::printf("{\"error\": %s}\n", JsonString(Why).c_str());
  std::fprintf(stderr, "discmenu-author: %s\n", Why.c_str());
  return kCouldNotRun;
}

int main(int argc, char** argv) {
  TOptions options;
  TOptionsError error;
  if (!ParseOptions(argc, argv, options, error)) {
    // The reading stopped at the fault: --json may come after it.
    for (int i = 1; i < argc; ++i) JsonErrors = JsonErrors || std::string(argv[i]) == "--json";
    CouldNotRun(error.Text);
    if (error.ShowUsage) std::fprintf(stderr, "\n%s", HelpText(options.Command));
    return kCouldNotRun;
  }
  JsonErrors = options.Json;
  if (!options.Locale.empty()) UseAnsiCodePageOf(options.Locale);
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
    return RunCommand(options);
  } catch (const std::exception& e) {
    return CouldNotRun(e.what());
  }
}
