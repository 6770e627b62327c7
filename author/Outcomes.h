#pragma once
// What a button's sounds and actions would do, worked out without doing any of it.
#include <cstdint>
#include <string>
#include <vector>

class TIniFile;

struct TSoundOutcome {
  std::string Name;    // as the configuration gives it; empty: nothing plays
  std::string File;    // the file found, relative to the disc folder; empty when none
  bool Chime = false;  // the default chime plays instead
  std::string Why;     // why the chime plays
  std::uint64_t Ms = 0;
};

struct TActionOutcome {
  std::string Action;
  // "none", "close", "message", "install", "open" or "unknown".
  std::string Kind = "none";
  std::string Text;              // the message box's text
  std::vector<std::string> Dde;  // the texts an install sends to Program Manager
  bool ProgmanAccepts = false;   // progman's own code takes every text
  std::string ProgmanRefused;    // else the text it refuses
  std::string ItemExec;          // the command of the menu entry progman would make
  std::string File;              // what "open" opens, relative to the disc folder
  std::string FileKind;          // "document", "folder", "native program", ...
  std::string Linux;             // what this desktop would start for it; empty: nothing
  std::string Windows;           // what Windows' shell would start; empty: nothing
  bool MayFail = false;          // then OpenAlt runs
  std::string Failure;           // when it fails, or may
};

TSoundOutcome SoundOutcome(const std::string& DiscFolder, const std::string& Name);
TActionOutcome ActionOutcome(const std::string& DiscFolder, const TIniFile& Ini,
                             const std::string& Action);

// OpenAlt after a failed Open: an empty one opens the disc folder itself.
TActionOutcome FallbackOutcome(const std::string& DiscFolder, const TIniFile& Ini,
                               const std::string& Action);

std::string Describe(const TSoundOutcome& Sound);
std::string Describe(const TActionOutcome& Action);
std::string Json(const TSoundOutcome& Sound);
std::string Json(const TActionOutcome& Action);
