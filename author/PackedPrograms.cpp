/*
 * Chooses the menu programs for a disc, judges whether they are fit to pack and reports them as
 * text or JSON. FindPackedPrograms needs a Linux program but can do without a Windows one, whose
 * empty Path then makes both reports pass over it. The Linux part is filled in before the Windows
 * program is looked at, so a refusal can leave the result half filled. Use it only when the
 * returned text is empty.
 */
#include "author/PackedPrograms.h"

#include <sys/stat.h>

#include "author/Json.h"
#include "author/ProgramFiles.h"
#include "author/Programs.h"

namespace {

// Gives 0 both for an empty file and for one that cannot be looked up.
std::uintmax_t FileSize(const std::string& Path) {
  struct stat info;
  return stat(Path.c_str(), &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

// Counts in units of 1024 times 1024 bytes: 1572864 gives "1.5 MB".
std::string Megabytes(std::uintmax_t Bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(Bytes) / (1024.0 * 1024.0));
  return text;
}

std::string ParentOf(const std::string& Path) {
  return Path.substr(0, Path.rfind('/'));
}

bool IsFolder(const std::string& Path) {
  struct stat info;
  return stat(Path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The C library's own parts are left out of the list, since its version already stands for them.
// Needs of 2.31, libc.so.6 and libX11.so.6 give "Linux on x86-64 with the GNU C library 2.31 or
// later and libX11.so.6".
std::string LinuxSystems(const TLinuxNeeds& Needs) {
  std::string text = "Linux on x86-64";
  if (!Needs.NewestGlibc.empty())
    text += " with the GNU C library " + Needs.NewestGlibc + " or later";
  std::string others;
  for (const std::string& library : Needs.Libraries)
    if (!IsCLibrary(library)) others += (others.empty() ? "" : ", ") + library;
  if (!others.empty()) text += " and " + others;
  return text;
}

}  // namespace

std::string FindPackedPrograms(const TOptions& Options, TPackedPrograms& Programs) {
  const std::string linux = FindLinuxProgram(Options.Program);
  if (linux.empty())
    return Options.Program.empty()
               ? "no portable discmenu program found: make dist lays it out in " + DistFolder() +
                     " (or give --program FILE)"
               : "there is no program " + Options.Program;
  const TLinuxNeeds needs = ReadLinuxNeeds(linux);
  // BeyondPortable also objects to a file that is no x86-64 ELF program. That case is refused
  // first, so --known-machine can excuse missing libraries but not a wrong kind of file.
  if (const std::string beyond = BeyondPortable(needs); !beyond.empty()) {
    if (!needs.Elf) return linux + " is no x86-64 Linux program";
    if (!Options.KnownMachine)
      return linux + " is no portable menu program: " + beyond +
             ", which many desktops lack. The program of make dist (" + DistFolder() +
             ") starts on any desktop with the GNU C library 2.31 or later; --known-machine "
             "takes this one all the same, for a disc meant for one machine that has what it "
             "needs";
  }
  Programs.Linux = {"discmenu", linux, FileSize(linux), LinuxProgramVersion(linux),
                    LinuxSystems(needs)};
  if (const std::string licenses = ParentOf(linux) + "/licenses"; IsFolder(licenses))
    Programs.Licenses = licenses;

  if (Options.LinuxOnly && !Options.WindowsProgram.empty())
    return "--linux-only and --windows-program exclude each other";
  // With --linux-only no search is made, so a Windows program that happens to be there is not
  // packed.
  const std::string windows = Options.LinuxOnly ? "" : FindWindowsProgram(Options.WindowsProgram);
  // A program named by the author must exist. When none was named and none is found, the next test
  // ends in success with the Windows part left empty.
  if (!Options.WindowsProgram.empty() && windows.empty())
    return "there is no program " + Options.WindowsProgram;
  if (windows.empty()) return {};
  const std::string machine = WindowsProgramMachine(windows);
  if (machine.empty()) return windows + " is no Windows program";
  // An x86 program is listed for both kinds of machine because 64-bit Windows on x86-64 runs it
  // too.
  Programs.Windows = {"discmenu.exe", windows, FileSize(windows), WindowsProgramVersion(windows),
                      machine == "x86" ? "Windows on x86 and x86-64" : "Windows on " + machine};
  return {};
}

void WritePrograms(const TPackedPrograms& Programs, std::FILE* Out) {
  for (const TPackedProgram* p : {&Programs.Linux, &Programs.Windows}) {
    if (p->Path.empty()) continue;
    std::fprintf(Out, "%s: %s, version %s, for %s (from %s)\n", p->File.c_str(),
                 Megabytes(p->Size).c_str(), p->Version.empty() ? "unknown" : p->Version.c_str(),
                 p->Systems.c_str(), p->Path.c_str());
  }
}

std::string JsonPrograms(const TPackedPrograms& Programs) {
  std::string json = "[";
  for (const TPackedProgram* p : {&Programs.Linux, &Programs.Windows}) {
    if (p->Path.empty()) continue;
    // Only the bracket is there before the first entry, so the comma appears from the second on,
    // also when the Linux entry was skipped.
    if (json.size() > 1) json += ", ";
    json += "{\"file\": " + JsonString(p->File) + ", \"from\": " + JsonString(p->Path) +
            ", \"size\": " + std::to_string(p->Size) + ", \"version\": " + JsonString(p->Version) +
            ", \"systems\": " + JsonString(p->Systems) + "}";
  }
  return json + "]";
}
