// pack: a disc folder made ready for both systems.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "author/AutorunScript.h"
#include "author/Check.h"
#include "author/Commands.h"
#include "author/Json.h"
#include "author/Programs.h"
#include "platform/system/TextCase.h"

namespace fs = std::filesystem;

namespace {

// What pack writes itself; the disc folder's own files of these names are left out.
bool IsPackedFile(const fs::path& Relative) {
  const std::string name = Relative.string();
  for (const char* ours : {"discmenu", "discmenu.exe", "autorun.inf", "autorun.sh"})
    if (SameText(name, ours)) return true;
  return false;
}

// Windows reads autorun.inf as a profile file: a label in a pair of quotes loses them, so
// one that starts or ends with a quote is put in a pair of its own.
std::string AutorunInf(const std::string& Title) {
  std::string label = Title;
  if (!label.empty() && (label.front() == '"' || label.front() == '\'' || label.back() == '"' ||
                         label.back() == '\''))
    label = "\"" + label + "\"";
  std::string text = "[autorun]\r\nopen=discmenu.exe\r\nicon=discmenu.exe,0\r\n";
  if (!label.empty()) text += "label=" + label + "\r\n";
  return text;
}

// Makes room for a file pack writes: what is there of that name goes first, so that a link
// is replaced, never written through to wherever it points.
void ClearPlace(const fs::path& Path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(Path, error);
  if (!error && fs::exists(status) && !fs::is_directory(status)) fs::remove(Path, error);
}

bool WriteFile(const fs::path& Path, const std::string& Bytes, fs::perms Mode) {
  ClearPlace(Path);
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out << Bytes;
  out.close();
  if (!out) return false;
  std::error_code error;
  fs::permissions(Path, Mode, error);
  return !error;
}

bool CopyProgram(const std::string& From, const fs::path& To) {
  ClearPlace(To);
  std::error_code error;
  fs::copy_file(From, To, error);
  if (!error) fs::permissions(To, fs::perms(0755), error);
  return !error;
}

// Copies the disc folder's files and folders, as they are, but for those pack makes.
bool CopyDisc(const fs::path& From, const fs::path& To, std::string& Why) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(From, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path relative = fs::relative(it->path(), From, error);
    if (error) break;
    if (IsPackedFile(relative)) continue;
    const fs::path target = To / relative;
    ClearPlace(target);
    if (it->is_symlink()) {
      fs::copy_symlink(it->path(), target, error);
    } else if (it->is_directory()) {
      fs::create_directories(target, error);
    } else if (it->is_regular_file()) {
      fs::copy_file(it->path(), target, error);
    }
    if (error) {
      Why = "cannot copy " + it->path().string() + ": " + error.message();
      return false;
    }
  }
  if (error) Why = "cannot read " + From.string() + ": " + error.message();
  return !error;
}

// Whether the output may be written: it does not exist, is an empty folder, or --force.
std::string Refusal(const fs::path& Output, const fs::path& Disc, bool Force) {
  std::error_code error;
  const fs::path whole = fs::weakly_canonical(Output, error);
  const auto inside = [&](const fs::path& a, const fs::path& b) {
    const std::string x = a.string() + "/", y = b.string() + "/";
    return x.starts_with(y) || y.starts_with(x);
  };
  if (inside(whole, Disc)) return "the new folder may not be inside the disc folder, or hold it";
  if (!fs::exists(Output, error)) return {};
  if (!fs::is_directory(Output, error)) return Output.string() + " exists and is no folder";
  if (!Force && !fs::is_empty(Output, error))
    return Output.string() + " exists and is not empty: --force writes into it all the same";
  return {};
}

}  // namespace

int RunPack(const TOptions& Options) {
  if (Options.Output.empty()) return CouldNotRun("pack needs -o NEW-FOLDER");
  const TDisc disc = ReadDisc(Options.Folder);
  if (disc.Folder.empty()) return CouldNotRun("'" + Options.Folder + "' is no folder");
  const fs::path from = fs::path(disc.Folder).parent_path();
  const fs::path to(Options.Output);
  if (const std::string why = Refusal(to, from, Options.Force); !why.empty())
    return CouldNotRun(why);
  const std::string linux = FindLinuxProgram(Options.Program);
  if (linux.empty())
    return CouldNotRun(Options.Program.empty() ? "no discmenu program found: give --program FILE"
                                               : "there is no program " + Options.Program);
  const std::string windows = Options.LinuxOnly ? "" : FindWindowsProgram(Options.WindowsProgram);
  if (Options.LinuxOnly && !Options.WindowsProgram.empty())
    return CouldNotRun("--linux-only and --windows-program exclude each other");
  if (!Options.WindowsProgram.empty() && windows.empty())
    return CouldNotRun("there is no program " + Options.WindowsProgram);

  TReport report, problems;
  CheckDisc(disc, report);
  bool errors = false;
  for (const TFinding& f : report.Findings()) {
    if (f.Severity != TSeverity::Note) problems.Add(f);
    errors = errors || f.Severity == TSeverity::Error;
  }
  std::vector<std::string> written;
  const auto finish = [&](int status) {
    if (Options.Json) {
      std::printf("{\"findings\": %s, \"written\": %s}\n", problems.JsonFindings().c_str(),
                  JsonStrings(written).c_str());
      return status;
    }
    problems.WriteText(stderr);
    for (const std::string& file : written) std::printf("%s\n", file.c_str());
    if (status == kProblemsFound)
      std::fprintf(stderr, "discmenu-author: check found errors; nothing was written\n");
    return status;
  };
  if (errors) return finish(kProblemsFound);

  std::error_code error;
  fs::create_directories(to, error);
  std::string why;
  if (error || !CopyDisc(from, to, why))
    return CouldNotRun(why.empty() ? "cannot make " + to.string() : why);
  if (!CopyProgram(linux, to / "discmenu") ||
      !WriteFile(to / "autorun.sh", kAutorunScript, fs::perms(0755)))
    return CouldNotRun("cannot write into " + to.string());
  written = {(to / "discmenu").string(), (to / "autorun.sh").string()};
  if (windows.empty()) {
    if (!Options.LinuxOnly)
      std::fprintf(stderr,
                   "discmenu-author: no Windows program found: the disc is for Linux "
                   "alone, without autorun.inf\n");
    return finish(kNothingWrong);
  }
  const std::string title = disc.Ini->ReadString("Settings", "Title", "");
  if (!CopyProgram(windows, to / "discmenu.exe") ||
      !WriteFile(to / "autorun.inf", AutorunInf(title), fs::perms(0644)))
    return CouldNotRun("cannot write into " + to.string());
  written.push_back((to / "discmenu.exe").string());
  written.push_back((to / "autorun.inf").string());
  return finish(kNothingWrong);
}
