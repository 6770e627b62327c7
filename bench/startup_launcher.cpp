// The launcher's own start-up, up to its first frame on the screen, then an exit without
// the closing sound. Copied next to a disc's discmenu.cfg, as the program itself would be.
// With --stay it keeps its window until it is killed, for bench_first_frame to read.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "launcher/MainWindow.h"
#include "platform/forms/Application.h"

int main(int argc, char** argv) {
  Application.Initialize();
  Application.Title = "Installer";
  Application.CreateForm(MainWindow);
  MainWindow->Show();
  std::printf("%d %d\n", MainWindow->ClientWidth(), MainWindow->ClientHeight());
  if (argc > 1 && std::strcmp(argv[1], "--stay") == 0)
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  return 0;
}
