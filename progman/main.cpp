// progman: Program Manager for freedesktop desktops. The session bus starts it on the first
// call; it turns Program Manager's groups and items into submenus and launchers of the
// user's application menu.
#include <cstdio>

#include "progman/MenuStore.h"
#include "progman/ProgramManager.h"
#include "progman/Service.h"

int main() {
  const std::optional<MenuFolders> folders = UserMenuFolders();
  if (!folders) {
    std::fputs("progman: set HOME, or XDG_DATA_HOME and XDG_CONFIG_HOME\n", stderr);
    return 1;
  }
  ProgramManager manager{MenuStore(*folders)};
  return ServeProgman(manager);
}
