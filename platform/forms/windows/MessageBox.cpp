// The message box is Windows' own, owned by the main form while it shows, which keeps input
// from it until the box is dismissed. Its texts go through the Unicode call, so that Unicode
// configuration text shows whatever the system's code page.
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/system/Text.h"
#include "platform/system/windows/Win32.h"

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  const TForm* owner = MainForm && MainForm->Showing() ? MainForm : nullptr;
  return win32::MessageBoxW(owner ? owner->WindowId() : 0,
                            win32::Utf8ToWide(DesktopText(text)).c_str(),
                            win32::Utf8ToWide(DesktopText(caption)).c_str(), flags);
}
