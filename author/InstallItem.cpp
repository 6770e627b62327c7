/*
 * Tries Program Manager texts on a menu in a temporary folder, and judges whether a command line
 * will still find its program without the disc. The first job runs the texts through a
 * ProgramManager and reads the command back from the entry it wrote. The second looks only at the
 * first word of the command line and returns a phrase without a subject, empty when there is
 * nothing to say. The two share no state.
 */
#include "author/InstallItem.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "author/Names.h"
#include "platform/system/Text.h"
#include "progman/ProgramManager.h"
#include "progman/WindowsCommandLine.h"

namespace fs = std::filesystem;

namespace {

std::string ExecOfItem(const fs::path& Applications) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(Applications, error)) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("Exec=")) return line.substr(5);
  }
  return "";
}

}  // namespace

TProgmanAnswer AskProgman(const std::vector<std::string>& Texts) {
  TProgmanAnswer answer;
  std::string made = (fs::temp_directory_path() / "discmenu-author-progman-XXXXXX").string();
  // mkdtemp puts the real name in place of the X's in made. If it fails, the answer is not
  // Accepted and Refused is empty.
  if (!mkdtemp(made.data())) return answer;
  const fs::path root = made;
  const MenuFolders folders{(root / "applications").string(),
                            (root / "desktop-directories").string(), (root / "menus").string()};
  std::error_code error;
  for (const std::string& folder :
       {folders.Applications, folders.DesktopDirectories, folders.MergedMenus})
    fs::create_directories(folder, error);
  ProgramManager manager{MenuStore(folders)};
  answer.Accepted = true;
  for (const std::string& text : Texts) {
    if (manager.Execute(text)) continue;
    answer.Accepted = false;
    answer.Refused = text;
    break;
  }
  // Exec has to be read before remove_all takes the folder away; a refused text leaves the loop by
  // break, so that the folder goes then too.
  if (answer.Accepted) answer.Exec = ExecOfItem(folders.Applications);
  fs::remove_all(root, error);
  return answer;
}

std::string InstallFileProblem(const std::string& DiscFolder, const std::string& File) {
  const std::vector<std::string> words = SplitCommandLine(WholeAnsiToUtf8(File));
  if (words.empty() || words[0].empty()) return "";
  const std::string& program = words[0];
  if (program.size() >= 2 && program[1] == ':')
    return "names a drive ('" + program.substr(0, 2) +
           "'), which Linux does not have: progman refuses it";
  const bool absolute = program[0] == '/' || program[0] == '\\';
  if (absolute) {
    // An absolute path that finds no file here brings no complaint; only one found inside the disc
    // folder does.
    const TResolvedName name = ResolveName("", program);
    if (name.Match != TNameMatch::Missing && name.Path.starts_with(DiscFolder))
      return "names a file on the disc itself, which is gone once the disc is out";
    return "";
  }
  if (program.find_first_of("/\\") != std::string::npos)
    return "is relative: the item has no working folder to find it in, so progman refuses "
           "it (and once the disc is out it would name nothing)";
  if (ResolveName(DiscFolder, program).Match != TNameMatch::Missing)
    return "names a file of the disc by a relative name: the menu entry looks for '" + program +
           "' among the installed programs (PATH), not on the disc";
  return "";
}
