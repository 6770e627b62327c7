// The launcher's own start-up, up to its first frame on the screen, then an exit without
// the closing sound. Copied next to a disc's discmenu.cfg, as the program itself would be.
#include <cstdio>

#include "launcher/MainWindow.h"
#include "platform/forms/Application.h"

int main() {
  Application.Initialize();
  Application.Title = "Installer";
  Application.CreateForm(MainWindow);
  MainWindow->Show();
  std::printf("%d %d\n", MainWindow->ClientWidth(), MainWindow->ClientHeight());
  return 0;
}
