#include "platform/forms/Form.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <new>

#include "platform/forms/Application.h"
#include "platform/forms/Hint.h"
#include "platform/forms/KeyboardFocus.h"
#include "platform/forms/MenuScale.h"
#include "platform/forms/PointerInput.h"
#include "platform/forms/ResourceImages.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/PictureMaking.h"
#include "platform/system/Text.h"

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  Application.AddForm(this);
}

TForm::~TForm() {
  StopTimer(FPicturesTimer);
  Application.RemoveForm(this);
}

void TForm::SetCaption(const std::string& caption) {
  FCaption = caption;
  if (FWindow) FWindow->SetCaption(DesktopText(FCaption));
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  ApplyBounds();
}

// An X window cannot be empty: a client size below 1 is shown as 1, so the window keeps
// its task-bar entry and can still be closed. Beyond the largest side the window system
// makes, the window would not open at all; it is shown at that side, cut off.
int TForm::ShownSize(int size) const {
  return static_cast<int>(
      std::clamp<std::int64_t>(FScale.ToScreen(size), 1, backend::kLargestWindowSide));
}

void TForm::ApplyBounds() {
  if (!FWindow) return;
  FWindow->SetBounds(Left(), Top(), ShownSize(Width()), ShownSize(Height()));
  Repaint();
}

void TForm::Show() {
  if (FWindow) return;
  auto& machine = backend::Current();
  // Before anything opens the display: the window system reads the name when it starts.
  machine.SetApplicationName(Application.Title);
  FScale = MenuScale();
  if (Position == poScreenCenter) {
    const backend::Size screen = machine.ScreenSize();
    // A negative size is centred as an empty one: from it the window would be placed far
    // beyond the screen's right and bottom edges, where the window system's coordinates wrap.
    const auto centred = [this](int room, int size) {
      const std::int64_t shown = FScale.ToScreen(std::max(size, 0));
      return static_cast<int>(std::max<std::int64_t>((room - shown) / 2, 0));
    };
    SetPlace(centred(screen.width, Width()), centred(screen.height, Height()));
  }
  // The pictures made by a thread of their own (a metafile at the window's scale) are made
  // while the window opens and its pixels are first filled, which the first frame would
  // otherwise wait for in turn.
  AskForPictures();
  backend::WindowParams params;
  params.caption = DesktopText(FCaption);
  params.left = Left();
  params.top = Top();
  params.width = ShownSize(Width());
  params.height = ShownSize(Height());
  params.scalePer96 = FScale.per96;
  FWindow = machine.CreateWindow(params);
  if (!FWindow) return;
  FWindow->SetAccessibleContent(&FAccessibility);
  if (const IconImage* icon = ProgramIcon())
    FWindow->SetIcon(icon->argb.data(), icon->width, icon->height);
  // Drawn once mapped: what is presented to a window not yet on the screen is lost.
  FWindow->Show();
  Repaint();
}

void TForm::DoCreate() {
  if (!OnCreate) return;
  try {
    OnCreate(this);
  } catch (const std::bad_alloc&) {
    // What the class library says when Windows cannot give what a control or picture needs.
    Application.ShowException(kOutOfResources);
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
    case backend::EventKind::MouseMove:
    case backend::EventKind::PointerLeft:
    case backend::EventKind::MouseDown:
    case backend::EventKind::MouseUp: {
      // The controls take the pointer in the menu's units.
      backend::Event inMenu = event;
      inMenu.x = static_cast<int>(FScale.FromScreen(event.x));
      inMenu.y = static_cast<int>(FScale.FromScreen(event.y));
      RoutePointerEvent(*this, inMenu);
      break;
    }
    case backend::EventKind::FocusLost:
      WindowLostFocus(*this);
      break;
    case backend::EventKind::KeyDown:
    case backend::EventKind::KeyUp:
      RouteKeyEvent(*this, event);
      break;
    case backend::EventKind::AccessiblePress:
      PressFocusItem(*this, event.item);
      break;
    case backend::EventKind::AccessibleFocus:
      FocusItem(*this, event.item);
      break;
    case backend::EventKind::ScaleChanged:
      // The same menu at the new monitor's scale, where the window system puts it; the hint
      // shown at the old one goes.
      HintSupport().Cancel();
      DesktopScaleChanged(event.scalePer96);
      FScale = MenuScale();
      SetBounds(event.x, event.y, Width(), Height());
      break;
    default:
      break;
  }
}

TCanvas::Bounds TForm::ShownPart() const {
  const std::optional<backend::Backend::Area> desktop = backend::Current().DesktopArea();
  if (!FWindow || !desktop) return {INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX};
  const backend::Point origin = FWindow->ClientOrigin();
  return {std::int64_t{desktop->left} - origin.x, std::int64_t{desktop->top} - origin.y,
          std::int64_t{desktop->right} - origin.x, std::int64_t{desktop->bottom} - origin.y};
}

void TForm::Repaint() {
  if (!FWindow) return;
  const backend::PixelBuffer buffer = FWindow->Surface();
  if (!buffer.pixels) return;
  {
    TCanvas canvas(buffer);
    canvas.IntersectTargetClip(ShownPart());
    // The window may be larger than the client area (never smaller than 1 by 1).
    canvas.FillRect({0, 0, buffer.width, buffer.height}, Color);
  }
  const std::uint64_t madeBefore = PicturesMade();
  bool picturesLeft = false;
  {
    const PaintWait wait;
    FPainting = true;
    PaintControls();
    FPainting = false;
    picturesLeft = wait.PicturesLeft();
  }
  FWindow->Present();
  if (picturesLeft) RepaintOncePicturesMade(madeBefore);
}

void TForm::AskForPictures() {
  const PaintWait none(std::chrono::milliseconds{0});
  FPainting = FAskingForPictures = true;
  PaintControls();
  FPainting = FAskingForPictures = false;
}

void TForm::RepaintOncePicturesMade(std::uint64_t madeBefore) {
  // Often enough that a picture shows as soon as the eye would look for it.
  constexpr std::uint32_t kLookEveryMs = 20;
  StopTimer(FPicturesTimer);
  FPicturesTimer = StartTimer(kLookEveryMs, [this, madeBefore] {
    FPicturesTimer = 0;
    if (PicturesMade() != madeBefore)
      Repaint();
    else
      RepaintOncePicturesMade(madeBefore);
  });
}
