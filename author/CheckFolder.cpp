// The disc folder itself: the configuration, and the menu program beside it.
#include <sys/stat.h>
#include <unistd.h>

#include "author/Check.h"
#include "platform/system/WindowsPath.h"

// The two faults of the configuration exclude each other, as reading is asked about only where the
// file exists. The menu program is looked at in either case.
void CheckFolder(const TDisc& Disc, TReport& Report) {
  if (!Disc.HasConfig) {
    Report.Error(kConfigName, 0,
                 "there is no discmenu.cfg in the disc folder: the menu opens as an empty 1 by 1 "
                 "window");
  } else if (!Disc.ConfigReadable) {
    Report.Error(kConfigName, 0,
                 "discmenu.cfg cannot be read: the menu reads nothing from it and opens as an "
                 "empty 1 by 1 window");
  }
  const std::string program = Disc.Path("discmenu");
  struct stat info;
  // The file's mode may be read only after stat has succeeded, hence the order of the tests. No
  // program, or something other than a regular file, gives no finding here. Execute permission is
  // tested for the user who runs the check.
  if (stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      access(program.c_str(), X_OK) != 0)
    Report.Error("discmenu", 0,
                 "the menu program has no execute permission: it cannot be started from the disc "
                 "(chmod +x discmenu before writing the disc)");
}
