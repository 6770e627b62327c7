#pragma once
#include <string>

class TFancyButton;

// The record of one configured button. It does not own the button: the window does.
struct TButtonInfo {
  TFancyButton* Button = nullptr;
  std::string SoundEnter;
  std::string SoundExit;
  std::string SoundClick;
  std::string Open;
  std::string OpenAlt;
};

// What a button's section says, read at once.
struct TButtonKeys {
  std::string Graphic, GraphicOver, GraphicClick, Hint, Open, OpenAlt, SoundEnter, SoundExit,
      SoundClick;
};
