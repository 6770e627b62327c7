#pragma once
// The application's hint support. Once the pointer has rested on a control that shows its
// hint, the hint's text appears in a tooltip under the pointer; it goes when the pointer
// leaves the control, at a press, and after a while. It sees every movement of the pointer
// before the controls do.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/forms/Control.h"
#include "platform/forms/HintWindow.h"
#include "platform/forms/Timers.h"

class TForm;

class THintSupport {
 public:
  static constexpr std::uint32_t kHintPause = 500;       // rest before the hint shows, ms
  static constexpr std::uint32_t kHintHidePause = 2500;  // how long it shows, ms

  // The pointer moved to the point, in the form's client coordinates (outside it too).
  void MouseMoved(TForm& Form, TPoint Point);
  // The keyboard focus came to the control: its hint shows below it after the same pause.
  void ControlFocused(TForm& Form, TControl& Control);
  // Hides the hint and forgets the control, so that the pointer has to rest on it anew.
  void Cancel();
  void ControlDestroyed(const TControl* Control);
  // Takes an event of the tooltip's window; false for any other window's.
  bool HandleWindowEvent(const backend::Event& Event);

 private:
  void ShowHint();
  void HideHint();

  TControl* FHintControl = nullptr;
  TForm* FForm = nullptr;
  // The pointer, in the form's client coordinates; or, for a control the keyboard focus came
  // to, the place for the hint's top-left corner.
  TPoint FPointer;
  bool FUnderPointer = true;  // the hint goes below the pointer's shape in force
  bool FExpired = false;      // shown and hidden again while the pointer stayed on the control
  TTimerId FShowTimer = 0;
  TTimerId FHideTimer = 0;
  std::unique_ptr<THintWindow> FWindow;
};

THintSupport& HintSupport();

// The part of a hint before its first "|", which the tooltip shows.
std::string GetShortHint(const std::string& Hint);
