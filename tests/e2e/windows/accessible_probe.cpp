// Reads the accessible tree of a window as a screen reader does (AccessibleObjectFromWindow),
// one line per object: "window NAME", then "child ID ROLE STATE ACTION NAME" (names in UTF-8,
// the role and the state as numbers); with a child id as the second argument, performs that
// child's default action last. With "focus" as the second argument it prints "focus ID" for
// each focus event of the window's client area instead, "listening" once it listens, for as
// many seconds as the third argument says; with "select CHILD", gives that child the focus
// (accSelect with SELFLAG_TAKEFOCUS) last.
// Usage: accessible_probe CAPTION [CHILD | focus SECONDS | select CHILD]
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Utf8(BSTR text) {
  if (!text) return "-";
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
  if (length > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  SysFreeString(text);
  return out;
}

HWND Watched = nullptr;

void CALLBACK FocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (window != Watched || object != OBJID_CLIENT) return;
  std::printf("focus %ld\n", child);
  std::fflush(stdout);
}

int ListenForFocus(HWND window, int seconds) {
  Watched = window;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, FocusEvent,
                                       0, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) return 1;
  std::puts("listening");
  std::fflush(stdout);
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  while (GetTickCount() < end) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  UnhookWinEvent(hook);
  return 0;
}

VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND window = nullptr;
  for (int tries = 0; tries < 200 && !window; ++tries) {
    window = FindWindowA("discmenu", argv[1]);
    if (!window) Sleep(50);
  }
  if (!window) {
    std::puts("no window");
    return 1;
  }
  if (argc > 3 && std::string(argv[2]) == "focus")
    return ListenForFocus(window, std::atoi(argv[3]));
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))) ||
      !accessible) {
    std::puts("no accessible object");
    return 1;
  }
  BSTR name = nullptr;
  accessible->get_accName(Child(CHILDID_SELF), &name);
  std::printf("window %s\n", Utf8(name).c_str());
  LONG count = 0;
  accessible->get_accChildCount(&count);
  for (LONG id = 1; id <= count; ++id) {
    VARIANT role, state;
    accessible->get_accRole(Child(id), &role);
    accessible->get_accState(Child(id), &state);
    BSTR childName = nullptr, action = nullptr;
    accessible->get_accName(Child(id), &childName);
    accessible->get_accDefaultAction(Child(id), &action);
    const std::string text = Utf8(childName);
    std::printf("child %ld %ld %ld %s %s\n", id, role.lVal, state.lVal, Utf8(action).c_str(),
                text.c_str());
  }
  std::fflush(stdout);
  if (argc > 3 && std::string(argv[2]) == "select") {
    const HRESULT done = accessible->accSelect(SELFLAG_TAKEFOCUS, Child(std::atol(argv[3])));
    std::printf("selected %s\n", SUCCEEDED(done) ? "ok" : "failed");
  } else if (argc > 2) {
    const HRESULT done = accessible->accDoDefaultAction(Child(std::atol(argv[2])));
    std::printf("pressed %s\n", SUCCEEDED(done) ? "ok" : "failed");
  }
  accessible->Release();
  CoUninitialize();
  return 0;
}
