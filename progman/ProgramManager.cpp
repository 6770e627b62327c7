#include "progman/ProgramManager.h"

#include <array>

#include "progman/CommandText.h"
#include "progman/ItemLauncher.h"
#include "progman/MenuEntries.h"

struct ProgramManager::Rule {
  std::string_view Name;
  std::size_t MinArguments;
  std::size_t MaxArguments;
  bool (ProgramManager::*Run)(const Arguments&);
};

namespace {

// The arguments as Program Manager documents them:
//   CreateGroup(GroupName[,CommonGroupFlag or GroupPath])
//   ShowGroup(GroupName,ShowCommand[,CommonGroupFlag])
//   AddItem(CmdLine[,Name[,IconPath[,IconIndex[,xPos,yPos[,DefDir[,HotKey[,fMinimize
//           [,fSeparateMemSpace]]]]]]]])
//   DeleteItem(ItemName)  ReplaceItem(ItemName)  DeleteGroup(GroupName[,CommonGroupFlag])
//   Reload([GroupName[,CommonGroupFlag]])  ExitProgman([bSaveGroups])
constexpr std::size_t kAddItemName = 1;
constexpr std::size_t kAddItemDefDir = 6;

const std::string& Argument(const std::vector<std::string>& args, std::size_t index) {
  static const std::string none;
  return index < args.size() ? args[index] : none;
}

// Common groups belong to every user of the machine; a user's Program Manager may not
// make them.
bool IsCommonGroup(const std::string& flag) {
  return flag == "1";
}

// The window states 1 to 8 of ShowGroup; a menu has no window, but the value must be one.
bool IsShowCommand(const std::string& value) {
  return value.size() == 1 && value[0] >= '1' && value[0] <= '8';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Program Manager names an item without a name after its program: the file name without
// folder or extension.
std::string DefaultTitle(const std::string& program) {
  std::string title = program.substr(program.find_last_of("/\\") + 1);
  const std::size_t dot = title.rfind('.');
  if (dot != std::string::npos && dot > 0) title.erase(dot);
  return title;
}

}  // namespace

const ProgramManager::Rule* ProgramManager::FindRule(std::string_view Name,
                                                     std::size_t ArgumentCount) {
  static const std::array<Rule, 8> rules{{
      {"CreateGroup", 1, 2, &ProgramManager::CreateGroup},
      {"ShowGroup", 2, 3, &ProgramManager::ShowGroup},
      {"AddItem", 1, 10, &ProgramManager::AddItem},
      {"DeleteItem", 1, 1, &ProgramManager::DeleteItem},
      // The replacement's place in the group is the menu's to choose, so replacing is
      // removing the item before the AddItem that follows.
      {"ReplaceItem", 1, 1, &ProgramManager::DeleteItem},
      {"DeleteGroup", 1, 2, &ProgramManager::DeleteGroup},
      {"Reload", 0, 2, &ProgramManager::Reload},
      {"ExitProgman", 0, 1, &ProgramManager::ExitProgman},
  }};
  for (const Rule& rule : rules) {
    if (EqualsIgnoringCase(rule.Name, Name))
      return ArgumentCount >= rule.MinArguments && ArgumentCount <= rule.MaxArguments ? &rule
                                                                                      : nullptr;
  }
  return nullptr;
}

bool ProgramManager::Execute(std::string_view Text) {
  const std::optional<std::vector<ProgmanCommand>> commands = ParseCommandText(Text);
  if (!commands) return false;
  std::vector<const Rule*> rules;
  for (const ProgmanCommand& command : *commands) {
    rules.push_back(FindRule(command.Name, command.Arguments.size()));
    if (!rules.back()) return false;
  }
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (!(this->*(rules[i]->Run))((*commands)[i].Arguments)) return false;
  }
  return true;
}

// A group that exists already becomes the current group unchanged.
bool ProgramManager::CreateGroup(const Arguments& Args) {
  if (IsCommonGroup(Argument(Args, 1))) return false;
  const std::string groupId = NameId(Args[0]);
  if (!FStore.HasGroup(groupId)) {
    const std::optional<std::string> text = DirectoryEntryText(groupId, Args[0]);
    if (!text || !FStore.WriteGroup(groupId, *text)) return false;
  }
  FCurrentGroup = groupId;
  return true;
}

bool ProgramManager::ShowGroup(const Arguments& Args) {
  if (!IsShowCommand(Args[1]) || IsCommonGroup(Argument(Args, 2))) return false;
  const std::string groupId = NameId(Args[0]);
  if (!FStore.HasGroup(groupId)) return false;
  FCurrentGroup = groupId;
  return true;
}

// An item of the same name in the group is replaced.
bool ProgramManager::AddItem(const Arguments& Args) {
  if (!FCurrentGroup || !FStore.HasGroup(*FCurrentGroup)) return false;
  const std::optional<ItemLaunch> launch =
      ResolveItemLaunch(Args[0], Argument(Args, kAddItemDefDir));
  if (!launch) return false;
  const std::string& name = Argument(Args, kAddItemName);
  const std::string title = name.empty() ? DefaultTitle(launch->Program) : name;
  const std::optional<std::string> text = ItemEntryText(*FCurrentGroup, title, *launch);
  return text && FStore.WriteItem(*FCurrentGroup, NameId(title), *text);
}

bool ProgramManager::DeleteItem(const Arguments& Args) {
  return FCurrentGroup && FStore.RemoveItem(*FCurrentGroup, NameId(Args[0]));
}

bool ProgramManager::DeleteGroup(const Arguments& Args) {
  if (IsCommonGroup(Argument(Args, 1))) return false;
  const std::string groupId = NameId(Args[0]);
  if (!FStore.RemoveGroup(groupId)) return false;
  if (FCurrentGroup == groupId) FCurrentGroup.reset();
  return true;
}

// Every change is on disc at once, so there is nothing to read again: reloading succeeds for
// all groups, or for one that exists.
bool ProgramManager::Reload(const Arguments& Args) {
  const std::string& name = Argument(Args, 0);
  if (IsCommonGroup(Argument(Args, 1))) return false;
  return name.empty() || FStore.HasGroup(NameId(name));
}

// Groups are saved as they change, so bSaveGroups changes nothing.
bool ProgramManager::ExitProgman(const Arguments& /*Args*/) {
  FExitRequested = true;
  return true;
}
