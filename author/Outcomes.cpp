/*
 * Works out what a button's sounds and actions would do, and words the result for people and as
 * JSON. SoundOutcome, ActionOutcome and FallbackOutcome fill an outcome, and the Describe and Json
 * overloads print from its fields alone. An action that starts with '#' is a command of the menu;
 * any other that is not empty is a name, which OpenOutcome resolves in the disc folder and judges
 * with the functions of Opening.h. Kind tells the printing side which of the other fields matter.
 */
#include "author/Outcomes.h"

#include <cstdio>

#include "author/InstallItem.h"
#include "author/Json.h"
#include "author/Names.h"
#include "author/Opening.h"
#include "launcher/Actions.h"
#include "launcher/DatedLookups.h"
#include "launcher/ProgmanClient.h"
#include "platform/backend/headless/WaveLength.h"
#include "platform/system/IniFile.h"
#include "platform/system/TextCase.h"
#include "platform/system/linux/DefaultSound.h"

namespace {

constexpr std::size_t kLongestMessage = 255;

// Rounds up to the next whole millisecond by adding Rate - 1 before the division: 44100 frames at
// 44100 give 1000, and 44101 give 1001. A rate of 0 or less gives 0 instead of a division by zero.
std::uint64_t LengthMs(std::uint64_t Frames, int Rate) {
  return Rate > 0 ? (Frames * 1000 + static_cast<std::uint64_t>(Rate) - 1) / Rate : 0;
}

std::string Seconds(std::uint64_t Ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(Ms) / 1000);
  return text;
}

// Cuts Folder off as plain text. With "/disc/" the path "/disc/a.txt" becomes "a.txt"; a Folder
// without its closing slash would leave "/a.txt". A path that does not start with Folder stays
// whole.
std::string Relative(const std::string& Folder, const std::string& Path) {
  return Path.starts_with(Folder) ? Path.substr(Folder.size()) : Path;
}

// These words go into both the description and the JSON's "file_kind", so a change here changes
// the output for programs that read it.
const char* KindName(TFileKind Kind) {
  switch (Kind) {
    case TFileKind::Missing:
      return "missing";
    case TFileKind::Folder:
      return "folder";
    case TFileKind::NativeProgram:
      return "native program";
    case TFileKind::ProgramWithoutExecute:
      return "program without execute permission";
    case TFileKind::WindowsProgram:
      return "Windows program";
    case TFileKind::Document:
      return "document";
  }
  return "document";
}

void OpenOutcome(const std::string& Folder, TActionOutcome& Out) {
  Out.Kind = "open";
  const TResolvedName name = ResolveName(Folder, Out.Action);
  const TFileKind kind = KindOfFile(name);
  Out.FileKind = KindName(kind);
  if (kind == TFileKind::Missing) {
    Out.MayFail = true;
    Out.Failure = "it names no file";
    return;
  }
  Out.File = Relative(Folder, name.Path);
  // The disc folder itself leaves nothing after the cut. Describe takes an empty File for a name
  // that was not found, so the folder needs this dot.
  if (Out.File.empty()) Out.File = ".";
  Out.Linux = LinuxOpener(name, kind);
  Out.Windows = WindowsOpener(kind, name.Path);
  // A missing application has to be tested first, because LinuxLaunchFailure returns an empty
  // string for it, just as it does for an application with no failure found.
  if (Out.Linux.empty()) {
    Out.MayFail = true;
    Out.Failure = "this desktop has no application for it";
  } else if (const std::string failure = LinuxLaunchFailure(name, kind); !failure.empty()) {
    Out.MayFail = true;
    Out.Failure = failure;
  }
}

}  // namespace

TSoundOutcome SoundOutcome(const std::string& DiscFolder, const std::string& Name) {
  TSoundOutcome sound;
  sound.Name = Name;
  if (Name.empty()) return sound;
  const TResolvedName resolved = ResolveName(DiscFolder, Name);
  std::optional<backend::headless::WaveLength> wave;
  if (resolved.Match != TNameMatch::Missing && !resolved.Folder)
    wave = backend::headless::ReadWaveLength(resolved.Path);
  // wave stays empty for a missing name, a folder or a file that could not be read as a wave, and
  // is set with 0 frames for a wave without sound. The choice of Why below relies on that
  // difference.
  if (wave && wave->frames > 0) {
    sound.File = Relative(DiscFolder, resolved.Path);
    sound.Ms = LengthMs(wave->frames, wave->rate);
    return sound;
  }
  sound.Chime = true;
  sound.Why = resolved.Match == TNameMatch::Missing ? "it names no file"
              : wave                                ? "it holds no sound"
                                                    : "it is no wave file that can be played";
  const backend::Samples& chime = DefaultSound();
  // The number of values is taken as the number of frames, which holds for one value per frame.
  sound.Ms = LengthMs(chime.values.size(), chime.rate);
  return sound;
}

TActionOutcome ActionOutcome(const std::string& DiscFolder, const TIniFile& Ini,
                             const std::string& Action) {
  TActionOutcome out;
  out.Action = Action;
  if (Action.empty()) return out;
  if (Action[0] != '#') {
    OpenOutcome(DiscFolder, out);
    return out;
  }
  std::string rest = Action, word;
  SplitFirstWord(rest, ' ', word);
  if (SameText(word, "#Close")) {
    out.Kind = "close";
  } else if (SameText(word, "#MessageBox")) {
    out.Kind = "message";
    // Cuts the text after 255 bytes; a shorter one is kept whole.
    out.Text = rest.substr(0, kLongestMessage);
  } else if (SameText(word, "#Install")) {
    out.Kind = "install";
    // What follows #Install names the section that the group, file and title are read from.
    // Describe reads Dde[0] and Dde[1] for this kind, so both texts must be present, the group's
    // first.
    out.Dde = {CreateGroupCommand(ReadDatedString(Ini, rest, "Group", "")),
               AddItemCommand(ReadDatedString(Ini, rest, "File", ""),
                              ReadDatedString(Ini, rest, "Title", ""))};
    const TProgmanAnswer answer = AskProgman(out.Dde);
    out.ProgmanAccepts = answer.Accepted;
    out.ProgmanRefused = answer.Refused;
    out.ItemExec = answer.Exec;
    // An install may fail even when its texts are accepted, since something has to serve Program
    // Manager at the time; the failure text tells the two cases apart.
    out.MayFail = true;
    out.Failure = answer.Accepted
                      ? "it needs Program Manager: progman on the session bus, or Windows' shell"
                      : "progman refuses " + answer.Refused;
  } else {
    out.Kind = "unknown";
    out.MayFail = true;
    out.Failure = "the menu knows no command " + word;
  }
  return out;
}

// An empty fallback opens the disc folder itself, whereas an empty action given to ActionOutcome
// does nothing. That is why OpenOutcome is called directly here.
TActionOutcome FallbackOutcome(const std::string& DiscFolder, const TIniFile& Ini,
                               const std::string& Action) {
  if (!Action.empty()) return ActionOutcome(DiscFolder, Ini, Action);
  TActionOutcome out;
  OpenOutcome(DiscFolder, out);
  return out;
}

std::string Describe(const TSoundOutcome& Sound) {
  if (Sound.Name.empty()) return "no sound";
  if (Sound.Chime)
    return "the default chime (" + Seconds(Sound.Ms) + "), as '" + Sound.Name + "': " + Sound.Why;
  return Sound.File + " (" + Seconds(Sound.Ms) + ")";
}

std::string Describe(const TActionOutcome& A) {
  if (A.Kind == "none") return "nothing";
  if (A.Kind == "close") return "closes the menu, after the closing sound has played to its end";
  if (A.Kind == "message") return "shows the box \"Message\": \"" + A.Text + "\"";
  if (A.Kind == "install")
    return "sends Program Manager the DDE texts " + A.Dde[0] + " and " + A.Dde[1] + "; " +
           (A.ProgmanAccepts
                ? "progman accepts both (the menu entry runs " + A.ItemExec +
                      "), and the install fails only where nobody serves "
                      "Program Manager (progman here, the shell on Windows)"
                : "progman refuses " + A.ProgmanRefused + ", so on Linux the install fails");
  if (A.Kind == "unknown") return "nothing: " + A.Failure;
  // The kinds handled above have all returned, so what is left is an open. OpenOutcome leaves File
  // empty only when the name was not found.
  if (A.File.empty()) return "fails: '" + A.Action + "' names no file";
  const std::string what = A.Action.empty() ? "the disc folder itself (the action is empty)"
                                            : A.File + ", a " + A.FileKind;
  return "opens " + what + ": here with " +
         (A.Linux.empty() ? "nothing (this desktop has no application for it)" : A.Linux) +
         "; on Windows with " + (A.Windows.empty() ? "nothing (it does not open)" : A.Windows);
}

std::string Json(const TSoundOutcome& S) {
  if (S.Name.empty()) return "null";
  return "{\"name\": " + JsonString(S.Name) +
         ", \"file\": " + (S.File.empty() ? "null" : JsonString(S.File)) +
         ", \"default_chime\": " + (S.Chime ? "true" : "false") +
         ", \"ms\": " + std::to_string(S.Ms) + "}";
}

std::string Json(const TActionOutcome& A) {
  if (A.Kind == "none") return "null";
  std::string dde = "[";
  for (std::size_t i = 0; i < A.Dde.size(); ++i) dde += (i ? ", " : "") + JsonString(A.Dde[i]);
  dde += "]";
  const auto orNull = [](const std::string& s) { return s.empty() ? "null" : JsonString(s); };
  // Kind is put between quotes without JsonString, so its values must stay plain words that need
  // no escaping. "progman_accepts" is null for actions other than an install, where false would
  // read as a refusal.
  return "{\"action\": " + JsonString(A.Action) + ", \"kind\": \"" + A.Kind +
         "\", \"text\": " + orNull(A.Text) + ", \"dde\": " + dde + ", \"file\": " + orNull(A.File) +
         ", \"file_kind\": " + orNull(A.FileKind) + ", \"linux\": " + orNull(A.Linux) +
         ", \"windows\": " + orNull(A.Windows) + ", \"progman_accepts\": " +
         (A.Kind == "install" ? (A.ProgmanAccepts ? "true" : "false") : "null") +
         ", \"item_exec\": " + orNull(A.ItemExec) +
         ", \"may_fail\": " + (A.MayFail ? "true" : "false") +
         ", \"failure\": " + orNull(A.Failure) + "}";
}
