#pragma once
// A top-level window of the application. The window system's window is made when the
// form is first shown; until then the form's properties are only stored.
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/forms/FormAccessibility.h"
#include "platform/forms/Timers.h"
#include "platform/forms/WinControl.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Scale.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Its controls lie on its client area; Left and Top are the window's place on the screen, in
// the screen's pixels. Sizes and the controls' places are in the menu's own units: the window
// shows them at the application's scale (see MenuScale.h), taken when it is first shown.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  void SetPlace(int left, int top) { SetBounds(left, top, Width(), Height()); }
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetClientHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  TColor Color = clSilver;
  TPosition Position = poDesigned;
  TNotifyEvent OnCreate;
  TCloseEvent OnClose;

  // Asks OnClose; the application ends once the main form has been closed.
  void Close();
  void Show();
  // Runs OnCreate; an error it raises is shown in the error box and ends only OnCreate.
  void DoCreate();
  bool Showing() const override { return FWindow != nullptr; }
  std::uint32_t WindowId() const;
  backend::Window* WindowHandle() const { return FWindow.get(); }
  void HandleEvent(const backend::Event& event);
  // Draws the whole client area, the background and then the controls, and shows it. Of
  // the pictures still being made it shows what is made by then, and draws again as the
  // rest are made.
  void Repaint();
  // Whether a repaint is under way; it shows what the controls draw when it ends.
  bool Painting() const { return FPainting; }
  // Whether the controls are being drawn only to ask for their pictures, on canvases that
  // draw nowhere (see Show).
  bool AskingForPictures() const { return FAskingForPictures; }
  // The window's pixels that can be seen on the desktop (the rest lies beyond its screens
  // and is not drawn: a menu of thousands of buttons may be many screens tall); all of them
  // where the window system does not say.
  TCanvas::Bounds ShownPart() const;
  TScale Scale() const { return FScale; }

 private:
  void ApplyBounds();
  // A side of the client area in the screen's pixels, as the window shows it.
  int ShownSize(int size) const;
  // Looks now and then whether a picture was made since the last drawing, which left some.
  void RepaintOncePicturesMade(std::uint64_t madeBefore);
  // Draws the controls nowhere, waiting for nothing: the pictures made by a thread of their
  // own are asked for at the sizes the window will show.
  void AskForPictures();

  std::string FCaption;
  TFormAccessibility FAccessibility{*this};
  std::unique_ptr<backend::Window> FWindow;
  bool FPainting = false;
  bool FAskingForPictures = false;
  TTimerId FPicturesTimer = 0;
  TScale FScale;
};
