#pragma once
// A top-level window of the application. The window system's window is made when the
// form is first shown; until then the form's properties are only stored.
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/forms/Component.h"
#include "platform/graphics/Canvas.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  void SetPlace(int left, int top);
  int ClientWidth() const { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  TColor Color = clSilver;
  TPosition Position = poDesigned;
  TNotifyEvent OnCreate;
  TCloseEvent OnClose;

  // Asks OnClose; the application ends once the main form has been closed.
  void Close();
  void Show();
  // Runs OnCreate; an error it raises is shown in the error box and ends only OnCreate.
  void DoCreate();
  bool Showing() const { return FWindow != nullptr; }
  std::uint32_t WindowId() const;
  void HandleEvent(const backend::Event& event);
  // Draws the whole client area and shows it.
  void Repaint();

 protected:
  virtual void Paint(TCanvas& canvas);

 private:
  void ApplyBounds();

  std::string FCaption;
  int FLeft = 0, FTop = 0;
  int FClientWidth = 0, FClientHeight = 0;
  std::unique_ptr<backend::Window> FWindow;
};
