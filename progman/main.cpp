// progman: Program Manager for freedesktop desktops. The session bus starts it on the first
// call; it turns Program Manager's groups and items into submenus and launchers of the
// user's application menu.
#include <cstdio>
#include <cstring>

#include "progman/MenuStore.h"
#include "progman/ProgramManager.h"
#include "progman/Service.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("progman %s\n", DISCMENU_VERSION);
    return 0;
  }
  if (argc > 1) {
    std::fputs("usage: progman [--version]\n(the session bus starts it; it takes no arguments)\n",
               stderr);
    return 2;
  }
  const std::optional<MenuFolders> folders = UserMenuFolders();
  if (!folders) {
    std::fputs("progman: set HOME, or XDG_DATA_HOME and XDG_CONFIG_HOME\n", stderr);
    return 1;
  }
  ProgramManager manager{MenuStore(*folders)};
  return ServeProgman(manager);
}
