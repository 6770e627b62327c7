#pragma once
// The menu's own window, built by the launcher's code on the headless backend for the day
// the clock is set to: what it would show and do, with nothing shown on a screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The pixels of one window as it last showed them, 0xRRGGBB, and its place on the screen.
struct TShownWindow {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
};

struct TErrorBox {
  std::string Caption;  // UTF-8, as shown
  std::string Text;
  TShownWindow Shown;
};

// In the window's client coordinates.
struct TButtonPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// What the window recorded for a button: its tooltip, sounds and actions.
struct TButtonRecord {
  std::string Hint, SoundEnter, SoundExit, SoundClick, Open, OpenAlt;
};

// One build of the window; while it lives, the launcher's MainWindow is its window.
class TMenuSession {
 public:
  // Builds the window from the disc folder's discmenu.cfg, as the program's main block does,
  // answering an error box as a user would.
  TMenuSession();
  ~TMenuSession();
  TMenuSession(const TMenuSession&) = delete;
  TMenuSession& operator=(const TMenuSession&) = delete;

  const std::optional<TErrorBox>& ErrorBox() const { return FErrorBox; }
  std::string Caption() const;
  int ClientWidth() const;
  int ClientHeight() const;
  std::vector<TButtonPlace> Buttons() const;
  std::vector<TButtonRecord> Records() const;
  std::string SoundStart() const;
  std::string SoundEnd() const;

  // Shows the window as the message loop would; then the pointer can act on it.
  void Show();
  // Moves the pointer onto the middle of button N (from 1), presses it there, or rests on
  // it until its hint shows.
  void Hover(std::size_t N);
  void Press(std::size_t N);
  void RestForHint(std::size_t N);
  TShownWindow Window() const;
  // The tooltip, when one shows.
  std::optional<TShownWindow> Tooltip() const;

 private:
  void MovePointer(int X, int Y);
  std::optional<TErrorBox> FErrorBox;
};

// Points the menu's program folder at the disc folder (an absolute path ending in "/"), and
// makes it the working folder too. False when it cannot be entered.
bool UseDiscFolder(const std::string& Folder);
