/*
 * Turns a button's action text into a file opened by the shell, a closed window, a message box or
 * a pair of Program Manager commands. Text without a leading '#' is taken whole, spaces included,
 * as a path after ProgramFolder(); otherwise SplitFirstWord takes off the command word and leaves
 * the rest as its argument. The result tells the caller whether to try a fallback, so an unknown
 * command word gives false.
 */
#include "launcher/Actions.h"

#include "launcher/ConfigWords.h"
#include "launcher/DatedLookups.h"
#include "launcher/MainWindow.h"
#include "launcher/ProgmanClient.h"
#include "launcher/ProgramFolder.h"
#include "platform/forms/Application.h"
#include "platform/system/IniFile.h"
#include "platform/system/Shell.h"
#include "platform/system/TextCase.h"

namespace {

constexpr std::size_t kMaxPath = 255;
constexpr std::size_t kMaxMessage = 255;

bool OpenPlainPath(const std::string& Action) {
  // The limit applies to the joined path, so a longer folder leaves less room for Action.
  const std::string path = (ProgramFolder() + Action).substr(0, kMaxPath);
  // ShellExecuteA signals success by a value above 32; lower ones are error codes.
  return ShellExecuteA(MainWindow->WindowId(), nullptr, path.c_str(), nullptr, nullptr,
                       SW_SHOWNORMAL) > 32;
}

// Asks Program Manager for the group and item of the install section, read anew with the
// date of the click. The item is sent even when the group was refused.
bool Install(const std::string& Section) {
  const auto ini = std::make_unique<TIniFile>(ProgramFolder() + kConfigName);
  const std::string group = ReadDatedString(*ini, Section, key::Group.Name, "");
  const std::string title = ReadDatedString(*ini, Section, key::ItemTitle.Name, "");
  const std::string file = ReadDatedString(*ini, Section, key::File.Name, "");
  const bool groupCreated = SendProgmanCommand(CreateGroupCommand(group));
  const bool itemAdded = SendProgmanCommand(AddItemCommand(file, title));
  return groupCreated && itemAdded;
}

}  // namespace

void SplitFirstWord(std::string& Text, char Delimiter, std::string& Word) {
  const std::size_t position = Text.find(Delimiter);
  if (position == std::string::npos) {
    Word = Text;
    Text.clear();
    return;
  }
  Word = Text.substr(0, position);
  // Only one delimiter goes: "#Install  Games" with two spaces leaves " Games", its leading space
  // kept.
  Text.erase(0, position + 1);
}

bool PerformAction(const std::string& Action) {
  if (Action.empty() || Action[0] != '#') return OpenPlainPath(Action);
  std::string rest = Action;
  std::string word;
  SplitFirstWord(rest, ' ', word);
  if (SameText(word, "#Close")) {
    MainWindow->Close();
    return true;
  }
  if (SameText(word, "#MessageBox")) {
    Application.MessageBox(rest.substr(0, kMaxMessage), "Message", MB_ICONERROR);
    return true;
  }
  if (SameText(word, "#Install")) return Install(rest);
  return false;
}
