// The buttons' actions: commands the menu knows, install sections, and files that will not
// open on one of the two systems.
#include "author/Check.h"
#include "author/InstallItem.h"
#include "author/Opening.h"
#include "launcher/Actions.h"
#include "launcher/ConfigWords.h"
#include "platform/system/TextCase.h"

namespace {

constexpr std::size_t kLongestMessage = 255;

// HasFallback matters for an unknown command in Open: the message then adds that the click runs
// OpenAlt. What follows #Install is left to CheckInstall.
void CheckCommand(const TReadValue& Action, bool HasFallback, const std::vector<TDay>& Days,
                  TDayFindings& Findings) {
  std::string rest = Action.Value, word;
  SplitFirstWord(rest, ' ', word);
  if (SameText(word, "#Close") || SameText(word, "#Install")) return;
  if (SameText(word, "#MessageBox")) {
    // A message of exactly 255 characters still passes; the warning starts at 256.
    if (rest.size() > kLongestMessage)
      Findings.Add(TSeverity::Warning, Action.Line,
                   "the message is " + std::to_string(rest.size()) +
                       " characters long: the box shows only its first 255",
                   Days);
    return;
  }
  Findings.Add(TSeverity::Error, Action.Line,
               "unknown command '" + word + "': the click does nothing" +
                   (Action.Key == "Open" && HasFallback ? " but run OpenAlt" : "") +
                   " (the commands are #Close, #MessageBox and #Install)",
               Days);
}

enum class TSystem { Linux, Windows };

TFileKind KindOfAction(const TDisc& Disc, const std::string& Action) {
  return KindOfFile(ResolveName(Disc.Folder, Action));
}

// Whether the action does something on the system; commands do on both.
bool OpensOn(const TDisc& Disc, const std::string& Action, TSystem System) {
  // An empty action opens nowhere, and it has to be ruled out before the first character is looked
  // at.
  if (Action.empty()) return false;
  if (Action[0] == '#') return true;
  const TFileKind kind = KindOfAction(Disc, Action);
  if (kind == TFileKind::Missing) return false;
  if (System == TSystem::Windows) return OpensOnWindows(kind);
  // On Linux an existing file counts as opening unless it is a Windows program. A program without
  // execute permission counts too, as the desktop still opens it as a document.
  return kind != TFileKind::WindowsProgram;
}

// Takes both actions of the button besides the one being checked, because a fault of one can be
// made up for by the other: a Windows program in Open draws no Linux warning when OpenAlt names a
// Linux program that is there.
void CheckFile(const TDisc& Disc, const TReadValue& Action, const TReadValue& Open,
               const TReadValue& Alt, const std::vector<TDay>& Days, TDayFindings& Findings) {
  // A missing file fits none of the cases below and gets no finding here.
  const TFileKind kind = KindOfAction(Disc, Action.Value);
  const std::string quoted = "'" + Action.Value + "' (" + Action.Key + ")";
  if (kind == TFileKind::ProgramWithoutExecute)
    Findings.Add(TSeverity::Warning, Action.Line,
                 quoted +
                     " is a program without execute permission: the desktop opens it as a "
                     "document instead of running it (chmod +x it)",
                 Days);
  // A button fails on a system where neither its action nor the one after it opens.
  const auto failsOn = [&](TSystem system) {
    return !OpensOn(Disc, Open.Value, system) && !OpensOn(Disc, Alt.Value, system);
  };
  if (kind == TFileKind::WindowsProgram && failsOn(TSystem::Linux)) {
    // The opener is looked up on the machine that runs the check, so this part of the message can
    // differ from one desktop to another.
    const std::string here = LinuxOpener(ResolveName(Disc.Folder, Action.Value), kind);
    Findings.Add(TSeverity::Warning, Action.Line,
                 quoted +
                     " is a Windows program: on Linux it opens only where Wine is "
                     "installed (on this desktop: " +
                     (here.empty() ? "nothing opens it" : here) +
                     "); give the button an OpenAlt for other desktops",
                 Days);
  }
  // A program without execute permission can draw this warning as well as the one above, since
  // each concerns a different system.
  if ((kind == TFileKind::NativeProgram || kind == TFileKind::ProgramWithoutExecute) &&
      failsOn(TSystem::Windows))
    Findings.Add(TSeverity::Warning, Action.Line,
                 quoted +
                     " is a Linux program, which does not open on Windows; give the button "
                     "an OpenAlt for Windows",
                 Days);
}

// A section that does not exist gives one error and ends the check, so its values are not reported
// one by one as well.
void CheckInstall(const std::string& Folder, const TInstallReading& Install,
                  const std::vector<TDay>& Days, TDayFindings& Findings) {
  if (!Install.Exists) {
    Findings.Add(TSeverity::Error, Install.ActionLine,
                 "#Install names [" + Install.Section +
                     "], which is not in discmenu.cfg: Program Manager refuses the empty group "
                     "and item, and the install fails",
                 Days);
    return;
  }
  // A value gets at most one finding: the first test wants a File that is not empty, the second an
  // empty value.
  for (const TReadValue& v : Install.Values) {
    if (v.Key == key::File.Name && !v.Value.empty())
      if (const std::string problem = InstallFileProblem(Folder, v.Value); !problem.empty())
        Findings.Add(TSeverity::Warning, v.Line,
                     "'" + v.Value + "' (File of [" + Install.Section + "]) " + problem +
                         "; name the program as it is installed on the user's machine",
                     Days);
    // This is reported at the line of the #Install action, whereas a problem with File is reported
    // at the value's own line.
    if (v.Value.empty())
      Findings.Add(TSeverity::Error, Install.ActionLine,
                   "[" + Install.Section + "] gives no " + v.Key +
                       ": the install asks Program "
                       "Manager for an empty one, which it refuses",
                   Days);
  }
}

}  // namespace

// Goes through the buttons and install sections of each group of days. The same fault turns up
// again in each group that has it, and TDayFindings joins these into one finding.
void CheckActions(const TDisc& Disc, TReport& Report) {
  TDayFindings findings;
  for (const TDayGroup& group : Disc.Groups) {
    for (const TButtonReading& button : group.Reading->Buttons) {
      const TReadValue& open = button.Get("Open");
      const TReadValue& alt = button.Get("OpenAlt");
      const bool hasFallback = !alt.Value.empty();
      // The loop goes over addresses, so that comparing a pointer tells Open from OpenAlt even
      // where both hold the same text.
      for (const TReadValue* action : {&open, &alt}) {
        // This also makes sure there is a first character to test for '#' below.
        if (action->Value.empty()) continue;
        if (action == &alt && open.Value.empty()) continue;  // never runs
        if (action->Value[0] == '#')
          CheckCommand(*action, action == &open && hasFallback, group.Days, findings);
        else
          CheckFile(Disc, *action, open, alt, group.Days, findings);
      }
    }
    for (const TInstallReading& install : group.Reading->Installs)
      CheckInstall(Disc.Folder, install, group.Days, findings);
  }
  findings.AddTo(Report);
}
