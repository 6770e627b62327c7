/*
 * Sets up the application object, creates the main window, runs the program and returns ExitCode
 * to the system.
 */
#include "launcher/MainWindow.h"
#include "platform/forms/Application.h"

int main() {
  Application.Initialize();
  Application.Title = "Installer";
  Application.CreateForm(MainWindow);
  Application.Run();
  return ExitCode;
}
