#pragma once
// Program Manager's commands, carried out on the user's application menu. Like Program
// Manager it keeps a current group, the one last created or shown, into which AddItem adds
// and from which DeleteItem and ReplaceItem remove.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progman/MenuStore.h"

class ProgramManager {
 public:
  explicit ProgramManager(MenuStore Store) : FStore(std::move(Store)) {}

  // True when the text parsed, named only known commands with fitting arguments, and every
  // command was carried out. Commands run in order; the first that fails ends the text and
  // those before it stay done.
  bool Execute(std::string_view Text);

  // ExitProgman was carried out: the service should end once it has answered.
  bool ExitRequested() const { return FExitRequested; }

 private:
  using Arguments = std::vector<std::string>;
  struct Rule;
  static const Rule* FindRule(std::string_view Name, std::size_t ArgumentCount);

  bool CreateGroup(const Arguments& Args);
  bool ShowGroup(const Arguments& Args);
  bool AddItem(const Arguments& Args);
  bool DeleteItem(const Arguments& Args);
  bool DeleteGroup(const Arguments& Args);
  bool Reload(const Arguments& Args);
  bool ExitProgman(const Arguments& Args);

  MenuStore FStore;
  std::optional<std::string> FCurrentGroup;  // its identifier
  bool FExitRequested = false;
};
