#pragma once
// The window's answer to screen readers (Microsoft Active Accessibility): an IAccessible for
// the client area whose children are the window's pressable controls.
#include <memory>

#include "platform/backend/Backend.h"
#include "platform/backend/windows/Win32.h"

namespace backend {

// Sent to the window when a screen reader asks for an item to be pressed (wParam: its index):
// the press happens in the program's own time, not inside the reader's call.
constexpr UINT kAccessiblePressMessage = WM_APP + 1;
// The same, for an item to take the keyboard focus.
constexpr UINT kAccessibleFocusMessage = WM_APP + 2;

// What the accessible objects of a window share with it; the window forgets its content when
// it goes, and objects that readers still hold then answer that they are gone.
struct AccessibleLink {
  HWND window = nullptr;
  AccessibleContent* content = nullptr;
};

// The answer to WM_GETOBJECT for the client area.
LRESULT AnswerGetObject(const std::shared_ptr<AccessibleLink>& link, WPARAM wParam);

}  // namespace backend
