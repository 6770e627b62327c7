/*
 * Runs the launcher's own main window on the headless backend and copies out what it shows and
 * recorded. UseDiscFolder has to come first, as the window finds its files through the working
 * folder and the module's name. A TMenuSession then builds the window, Show puts it up, and the
 * pointer methods send events to it through Application. The backend and MainWindow are global, so
 * one session must end before the next begins.
 */
#include "author/MenuSession.h"

#include <unistd.h>

#include "controls/FancyButton.h"
#include "launcher/MainWindow.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/forms/Application.h"
#include "platform/forms/Hint.h"
#include "platform/forms/Timers.h"
#include "platform/system/ModulePath.h"

namespace {

using backend::WindowRole;
using backend::headless::WindowState;

backend::headless::HeadlessBackend& Machine() {
  return backend::headless::Instance();
}

TShownWindow Copy(const WindowState& state) {
  TShownWindow shown{state.left, state.top, state.width, state.height, {}};
  // The width is widened before the product, so that it is not computed in int. Pixel (x, y) ends
  // up at y * Width + x.
  shown.Pixels.reserve(static_cast<std::size_t>(state.width) * state.height);
  for (int y = 0; y < state.height; ++y)
    for (int x = 0; x < state.width; ++x) shown.Pixels.push_back(state.PixelAt(x, y));
  return shown;
}

const WindowState* LiveWindow(WindowRole role) {
  // The backend can still hand out a window that has been destroyed, hence the check.
  const WindowState* window = Machine().LastWindow(role);
  return window && !window->destroyed ? window : nullptr;
}

}  // namespace

// Folder needs its closing "/", since the file name is put straight after it.
bool UseDiscFolder(const std::string& Folder) {
  if (chdir(Folder.c_str()) != 0) return false;
  // The menu finds its folder from its own file's name, and names it in its error boxes.
  SetModuleFileName(Folder + "discmenu");
  return true;
}

TMenuSession::TMenuSession() {
  Machine().Reset();
  // The hook is in place before CreateForm because an error box can open while the window is
  // built, and needs Enter to go on. Once FErrorBox is set the hook does nothing, so idling again
  // does not send a second Enter to the same box.
  Machine().onIdle = [this] {
    const WindowState* box = LiveWindow(WindowRole::Dialog);
    if (!box || FErrorBox) return;
    FErrorBox = TErrorBox{box->caption, box->text, Copy(*box)};
    backend::Event enter;
    enter.kind = backend::EventKind::KeyDown;
    enter.key = backend::Key::Enter;
    enter.window = box->id;
    Machine().PushEvent(enter);
  };
  Application.Title = "Installer";
  Application.CreateForm(MainWindow);
}

TMenuSession::~TMenuSession() {
  HintSupport().Cancel();
  delete MainWindow;
  MainWindow = nullptr;
  // The hook holds this, so it must not outlast the session.
  Machine().onIdle = nullptr;
}

std::string TMenuSession::Caption() const {
  return MainWindow->Caption();
}

int TMenuSession::ClientWidth() const {
  return MainWindow->ClientWidth();
}

int TMenuSession::ClientHeight() const {
  return MainWindow->ClientHeight();
}

std::vector<TButtonPlace> TMenuSession::Buttons() const {
  std::vector<TButtonPlace> places;
  for (const auto& info : MainWindow->ButtonList()) {
    const TFancyButton& b = *info->Button;
    const TPoint origin = b.OriginInForm();
    places.push_back({origin.X, origin.Y, b.Width(), b.Height()});
  }
  return places;
}

std::vector<TButtonRecord> TMenuSession::Records() const {
  std::vector<TButtonRecord> records;
  for (const auto& info : MainWindow->ButtonList())
    records.push_back({info->Button->Hint, info->SoundEnter, info->SoundExit, info->SoundClick,
                       info->Open, info->OpenAlt});
  return records;
}

std::string TMenuSession::SoundStart() const {
  return MainWindow->SoundStart();
}

std::string TMenuSession::SoundEnd() const {
  return MainWindow->SoundEnd();
}

void TMenuSession::Show() {
  MainWindow->Show();
}

void TMenuSession::MovePointer(int X, int Y) {
  backend::Event move;
  move.kind = backend::EventKind::MouseMove;
  move.window = MainWindow->WindowId();
  // The window takes the pointer in the screen's pixels, at its scale.
  move.x = static_cast<int>(MainWindow->Scale().ToScreen(X));
  move.y = static_cast<int>(MainWindow->Scale().ToScreen(Y));
  Application.Dispatch(move);
}

void TMenuSession::Hover(std::size_t N) {
  // N counts from 1; 0 wraps round and at() throws, as it does past the last button.
  const TButtonPlace b = Buttons().at(N - 1);
  MovePointer(b.Left + b.Width / 2, b.Top + b.Height / 2);
}

void TMenuSession::Press(std::size_t N) {
  Hover(N);
  const TButtonPlace b = Buttons().at(N - 1);
  backend::Event down;
  down.kind = backend::EventKind::MouseDown;
  down.window = MainWindow->WindowId();
  down.x = static_cast<int>(MainWindow->Scale().ToScreen(b.Left + b.Width / 2));
  down.y = static_cast<int>(MainWindow->Scale().ToScreen(b.Top + b.Height / 2));
  Application.Dispatch(down);
}

void TMenuSession::RestForHint(std::size_t N) {
  Hover(N);
  // Time is moved on rather than waited for, then the hint's timer is run by hand.
  Machine().AdvanceTime(THintSupport::kHintPause);
  RunDueTimers();
}

TShownWindow TMenuSession::Window() const {
  return Copy(*Machine().FindWindow(MainWindow->WindowId()));
}

std::optional<TShownWindow> TMenuSession::Tooltip() const {
  const WindowState* tip = LiveWindow(WindowRole::Tooltip);
  if (!tip || !tip->shown) return std::nullopt;
  return Copy(*tip);
}
