#pragma once
// Controls: rectangles of a form that draw themselves on its surface and take the pointer's
// input. None has a window of its own. A control lies on a parent, at a place relative to
// the parent's top-left corner, and above the controls put on that parent before it.
#include <functional>
#include <string>

#include "platform/forms/Component.h"
#include "platform/forms/ControlCanvas.h"

class TWinControl;
class TForm;

struct TPoint {
  int X = 0;
  int Y = 0;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
// alClient: the control fills its parent's client area and follows its size.
enum TAlign { alNone, alClient };

// Of the class library's shift states only the one the pointer input can tell.
using TShiftState = unsigned;
constexpr TShiftState ssDouble = 0x40;  // the press is the second of a double-click

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// The window messages that reach a control, under their Windows names and numbers.
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MBUTTONDBLCLK = 0x0209;
// The keyboard focus came to the control, or left it (the class library's component messages).
constexpr unsigned CM_ENTER = 0xB00A;
constexpr unsigned CM_EXIT = 0xB00B;

// The keys a control's keyboard handlers are told of, by their Windows codes.
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SPACE = 0x20;

// A message; for pointer messages the position is relative to the control's top-left
// corner, in the window system's 32 bits; for key messages CharCode is the key's code.
struct TMessage {
  unsigned Msg = 0;
  TShiftState Keys = 0;
  int XPos = 0;
  int YPos = 0;
  unsigned CharCode = 0;
};
using TWMMouse = TMessage;
using TWMKey = TMessage;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // One size change: the form shows the control at its new place at once.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

  TWinControl* Parent() const { return FParent; }
  // Puts the control on top of the parent's others.
  void SetParent(TWinControl* AParent);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  // Whether the control is on the screen: it and every parent are visible, on a shown form.
  virtual bool Showing() const;

  std::string Hint;
  // While ParentShowHint is true the parent's ShowHint applies; setting ShowHint ends that.
  bool ShowHint() const;
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value) { FParentShowHint = Value; }

  // Whether the keyboard focus stops at the control as Tab and the arrow keys move it.
  bool TabStop = false;
  // What screen readers call the control where its hint says nothing.
  std::string AccessibleName;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // The form whose surface the control lies on, if any.
  TForm* ParentForm();
  // The control's top-left corner in its form's client coordinates.
  TPoint OriginInForm() const;
  // Draws on the form's surface at the control's place, cut at its edges; what is drawn
  // shows once the canvas goes.
  TControlCanvas Canvas();
  // Hands a message to the control's handler.
  void Perform(TMessage& Message);

 protected:
  virtual void WMPaint() { Paint(); }
  virtual void WMMouseMove(TWMMouse& Message);
  virtual void WMLButtonDown(TWMMouse& Message);
  virtual void WMLButtonDblClk(TWMMouse& Message);
  virtual void WMLButtonUp(TWMMouse& Message);
  virtual void WMKeyDown(TWMKey& Message) { static_cast<void>(Message); }
  virtual void WMKeyUp(TWMKey& Message) { static_cast<void>(Message); }
  virtual void CMEnter() {}
  virtual void CMExit() {}
  // Fires OnClick, as a completed click does.
  void Click() {
    if (OnClick) OnClick(this);
  }
  virtual void Paint() {}
  // Shows the control's place anew, with what lies beneath it.
  void Invalidate();

 private:
  friend class TWinControl;
  void DoMouseDown(const TWMMouse& Message, TMouseButton Button);
  void DoMouseUp(const TWMMouse& Message, TMouseButton Button);

  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TWinControl* FParent = nullptr;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
  bool FClicked = false;  // a single left press reached the control; its release is a click
};
