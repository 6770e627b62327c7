#include "platform/forms/Application.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/Hint.h"
#include "platform/forms/Timers.h"

TApplication Application;

int ExitCode = 0;

void TApplication::Initialize() {
  backend::Current();
}

// As a program of the window system connects to it before it builds its windows, and under
// the application's name, which the window system reads as it connects. It is also when a
// connection costs least: on X it may fork the program (SDL's D-Bus starting a session bus
// where none runs), and after a fork each page the program had written takes a fault at its
// next write. Before the form's pictures are loaded those pages are few; after a thousand
// buttons, their faults were a quarter of the program's life.
void TApplication::ConnectDisplay() {
  auto& machine = backend::Current();
  machine.SetApplicationName(Title);
  machine.Connect();
}

void TApplication::Run() {
  ClosePostedRequest();
  auto& machine = backend::Current();
  if (machine.EndRequested()) Terminate();
  if (MainForm && !FTerminated) {
    MainForm->Show();
    // Without a display there is nothing to run; the reason went to standard error.
    if (!MainForm->Showing()) ExitCode = 1;
  }
  while (MainForm && MainForm->Showing() && !FTerminated) {
    if (const auto event = machine.WaitEvent(MsUntilNextTimer())) Dispatch(*event);
    ClosePostedRequest();
    RunDueTimers();
  }
  DestroyComponents();
  MainForm = nullptr;
  // Cleared so that a later Run with a new main form does not stop at once.
  FTerminated = false;
}

void TApplication::ClosePostedRequest() {
  if (!FClosePosted) return;
  // Cleared before Close, because OnClose may open a box during which a new request is posted;
  // that one must survive.
  FClosePosted = false;
  if (MainForm) MainForm->Close();
}

void TApplication::RemoveForm(TForm* form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
  // With the pointer cleared, the loop in Run ends instead of asking a destroyed form.
  if (MainForm == form) MainForm = nullptr;
}

TForm* TApplication::FindForm(std::uint32_t windowId) const {
  for (TForm* form : FForms)
    if (form->Showing() && form->WindowId() == windowId) return form;
  return nullptr;
}

void TApplication::Dispatch(const backend::Event& event) {
  if (HintSupport().HandleWindowEvent(event)) return;
  // A close request that names no window comes from outside (a signal): it closes the
  // application's main window.
  if (event.kind == backend::EventKind::CloseRequest && event.window == 0) {
    if (MainForm) MainForm->HandleEvent(event);
    return;
  }
  if (TForm* form = FindForm(event.window)) form->HandleEvent(event);
}

void TApplication::RepaintExposed(const backend::Event& event) {
  if (event.kind != backend::EventKind::Expose) return;
  if (TForm* form = FindForm(event.window)) form->Repaint();
}

std::string ErrorBoxText(const std::string& message) {
  // "Done" gains a stop, "Failed!" stays since "!" (33) sorts before "." (46), and "Why?" becomes
  // "Why?.". The cast makes bytes above 127 sort high, not negative.
  if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
  return message + '.';
}

void TApplication::ShowException(const std::string& message) {
  MessageBox(ErrorBoxText(message), Title, MB_OK | MB_ICONERROR);
}
