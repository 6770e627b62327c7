// The message box is Windows' own, owned by the main form while it shows, which keeps input
// from it until the box is dismissed.
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/system/windows/Win32.h"

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  const TForm* owner = MainForm && MainForm->Showing() ? MainForm : nullptr;
  return win32::MessageBoxA(owner ? owner->WindowId() : 0, text.c_str(), caption.c_str(), flags);
}
