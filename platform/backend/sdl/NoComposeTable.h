#pragma once
// The menu takes no text, so it needs no compose sequences; yet the input method that SDL
// opens as its video starts would have Xlib parse the locale's whole compose table
// (thousands of lines: two thirds of the instructions of the menu's start). While one of
// these lives, Xlib finds an empty table; the programs the menu opens later get the
// variable as it was.
#include <stdlib.h>

#include <optional>
#include <string>

class NoComposeTable {
 public:
  NoComposeTable() {
    if (const char* value = getenv(kVariable)) previous_ = value;
    setenv(kVariable, "/dev/null", 1);
  }
  ~NoComposeTable() {
    if (previous_)
      setenv(kVariable, previous_->c_str(), 1);
    else
      unsetenv(kVariable);
  }
  NoComposeTable(const NoComposeTable&) = delete;
  NoComposeTable& operator=(const NoComposeTable&) = delete;

 private:
  static constexpr char kVariable[] = "XCOMPOSEFILE";
  std::optional<std::string> previous_;
};
