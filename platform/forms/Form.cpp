#include "platform/forms/Form.h"

#include <algorithm>
#include <exception>

#include "platform/forms/Application.h"
#include "platform/system/Text.h"

TForm::TForm(TComponent* AOwner) : TComponent(AOwner) {
  Application.AddForm(this);
}

TForm::~TForm() {
  Application.RemoveForm(this);
}

void TForm::SetCaption(const std::string& caption) {
  FCaption = caption;
  if (FWindow) FWindow->SetCaption(AnsiToUtf8(FCaption));
}

void TForm::SetPlace(int left, int top) {
  FLeft = left;
  FTop = top;
  ApplyBounds();
}

void TForm::SetClientWidth(int width) {
  FClientWidth = width;
  ApplyBounds();
}

void TForm::SetClientHeight(int height) {
  FClientHeight = height;
  ApplyBounds();
}

// An X window cannot be empty: a client size below 1 is shown as 1, so the window keeps
// its task-bar entry and can still be closed.
static int ShownSize(int size) {
  return std::max(size, 1);
}

void TForm::ApplyBounds() {
  if (!FWindow) return;
  FWindow->SetBounds(FLeft, FTop, ShownSize(FClientWidth), ShownSize(FClientHeight));
  Repaint();
}

void TForm::Show() {
  if (FWindow) return;
  auto& machine = backend::Current();
  // Before anything opens the display: the window system reads the name when it starts.
  machine.SetApplicationName(Application.Title);
  if (Position == poScreenCenter) {
    const backend::Size screen = machine.ScreenSize();
    FLeft = std::max((screen.width - FClientWidth) / 2, 0);
    FTop = std::max((screen.height - FClientHeight) / 2, 0);
  }
  backend::WindowParams params;
  params.caption = AnsiToUtf8(FCaption);
  params.left = FLeft;
  params.top = FTop;
  params.width = ShownSize(FClientWidth);
  params.height = ShownSize(FClientHeight);
  FWindow = machine.CreateWindow(params);
  if (!FWindow) return;
  // Drawn once mapped: what is presented to a window not yet on the screen is lost.
  FWindow->Show();
  Repaint();
}

void TForm::DoCreate() {
  if (!OnCreate) return;
  try {
    OnCreate(this);
  } catch (const std::exception& error) {
    Application.ShowException(error.what());
  }
}

std::uint32_t TForm::WindowId() const {
  return FWindow ? FWindow->Id() : 0;
}

void TForm::Close() {
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  if (Application.MainForm == this) Application.Terminate();
}

void TForm::HandleEvent(const backend::Event& event) {
  switch (event.kind) {
    case backend::EventKind::CloseRequest:
      Close();
      break;
    case backend::EventKind::Expose:
      Repaint();
      break;
    default:
      break;
  }
}

void TForm::Repaint() {
  if (!FWindow) return;
  const backend::PixelBuffer buffer = FWindow->Surface();
  if (!buffer.pixels) return;
  {
    TCanvas canvas(buffer);
    // The window may be larger than the client area (never smaller than 1 by 1).
    canvas.FillRect({0, 0, buffer.width, buffer.height}, Color);
    Paint(canvas);
  }
  FWindow->Present();
}

void TForm::Paint(TCanvas&) {}
