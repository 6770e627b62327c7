// pack: a disc made ready for both systems, as a folder, a disc image or a stick image.
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "author/AutorunScript.h"
#include "author/Check.h"
#include "author/Commands.h"
#include "author/DiscFiles.h"
#include "author/Images.h"
#include "author/Interruption.h"
#include "author/Json.h"
#include "author/PackedPrograms.h"
#include "author/Programs.h"
#include "platform/system/Text.h"

namespace fs = std::filesystem;

namespace {

// The UTF-8 text as UTF-16, little-endian, after its byte order mark.
std::string Utf16File(const std::string& Utf8) {
  // UTF-16 never takes more than four bytes for one byte of UTF-8: a one-byte letter becomes two
  // bytes, a four-byte character stays at four. With two more for the mark, the conversion cannot
  // run out of room.
  std::string out(2 + Utf8.size() * 4, '\0');
  out[0] = '\xFF';
  out[1] = '\xFE';
  const iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
  char* in = const_cast<char*>(Utf8.data());
  char* put = out.data() + 2;
  // iconv moves put forward and lowers room as it writes, so what is left in room is the unused
  // tail that the resize cuts off. For "A" the buffer has 6 bytes and room is 4, then 2 after the
  // call, which leaves 4 bytes: the mark and one unit.
  std::size_t inLeft = Utf8.size(), room = out.size() - 2;
  iconv(converter, &in, &inLeft, &put, &room);
  iconv_close(converter);
  out.resize(out.size() - room);
  return out;
}

// Windows reads autorun.inf as a profile file: a label in a pair of quotes loses them, so
// one that starts or ends with a quote is put in a pair of its own. A label beyond ASCII makes
// the file UTF-16, which Windows' profile reader takes as Unicode whatever the code page, with
// the words the menu shows.
std::string AutorunInf(const std::string& Title) {
  std::string label = DesktopText(Title);
  // The empty test has to come first, since front() and back() are undefined on an empty string.
  // The label "Demo" disc, which starts with a quote, is written as ""Demo" disc", and the reader
  // takes off just the outer pair.
  if (!label.empty() && (label.front() == '"' || label.front() == '\'' || label.back() == '"' ||
                         label.back() == '\''))
    label = "\"" + label + "\"";
  std::string text = "[autorun]\r\nopen=discmenu.exe\r\nicon=discmenu.exe,0\r\n";
  if (!label.empty()) text += "label=" + label + "\r\n";
  // The cast matters where char is signed: a byte of 0x80 or more would be negative there and pass
  // for ASCII.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? text : Utf16File(text);
}

// Makes room for a file pack writes: what is there of that name goes first, so that a link
// is replaced, never written through to wherever it points.
void ClearPlace(const fs::path& Path) {
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // present and is removed. A folder stays: create_directories accepts one that is there, and a
  // file written in its place reports the error.
  std::error_code error;
  const fs::file_status status = fs::symlink_status(Path, error);
  if (!error && fs::exists(status) && !fs::is_directory(status)) fs::remove(Path, error);
}

// False when opening, writing or setting the mode fails. The mode is set on its own afterwards
// because the stream creates the file with whatever the umask allows.
bool WriteFile(const fs::path& Path, const std::string& Bytes, fs::perms Mode) {
  ClearPlace(Path);
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out << Bytes;
  // Buffered bytes may reach the disk only here, so the stream is tested after the close; a full
  // disk would otherwise go unnoticed.
  out.close();
  if (!out) return false;
  std::error_code error;
  fs::permissions(Path, Mode, error);
  return !error;
}

// Why is set only on failure. copy_file without options refuses a target that exists, which is why
// the place is cleared first.
bool CopyFile(const fs::path& From, const fs::path& To, fs::perms Mode, std::string& Why) {
  ClearPlace(To);
  std::error_code error;
  fs::copy_file(From, To, error);
  if (!error) fs::permissions(To, Mode, error);
  if (error) Why = "cannot copy " + From.string() + " to " + To.string() + ": " + error.message();
  return !error;
}

// The listed files of the disc folder into the ready folder, as they are.
bool CopyEntries(const TDiscFiles& Files, const fs::path& To, std::string& Why) {
  // A folder has to be listed ahead of what lies in it: neither copy_file nor create_symlink makes
  // missing parent folders.
  for (const TDiscEntry& entry : Files.Entries) {
    // Asked once per entry, so a file being copied is finished before the stop takes effect.
    if (Interrupted()) {
      Why = "interrupted";
      return false;
    }
    const fs::path target = To / entry.Relative;
    ClearPlace(target);
    std::error_code error;
    if (entry.Kind == TEntryKind::Folder) {
      fs::create_directories(target, error);
    } else if (entry.Kind == TEntryKind::Link) {
      // The link is made anew with the target text it had and is not followed here.
      fs::create_symlink(entry.LinkTarget, target, error);
    } else {
      // The copy keeps the source's permission bits and gains 0644, so that everyone can read it:
      // 0600 becomes 0644, and 0755 stays 0755 with its execute bits.
      fs::copy_file(entry.Source, target, error);
      if (!error)
        fs::permissions(target, fs::status(entry.Source, error).permissions() | fs::perms(0644),
                        error);
    }
    if (error) {
      Why = "cannot copy " + entry.Relative + ": " + error.message();
      return false;
    }
  }
  return true;
}

// The programs and their start files, beside the disc's own files.
bool WriteProgramFiles(const TPackedPrograms& Programs, const std::string& Title,
                       const fs::path& To, std::string& Why) {
  if (!CopyFile(Programs.Linux.Path, To / "discmenu", fs::perms(0755), Why)) return false;
  if (!WriteFile(To / "autorun.sh", kAutorunScript, fs::perms(0755))) {
    Why = "cannot write " + (To / "autorun.sh").string();
    return false;
  }
  // An earlier licenses/discmenu is removed first, because a recursive copy without an overwrite
  // option fails on files that are already there. Other folders under licenses stay.
  if (!Programs.Licenses.empty()) {
    std::error_code error;
    fs::create_directories(To / "licenses", error);
    fs::remove_all(To / "licenses" / "discmenu", error);
    fs::copy(Programs.Licenses, To / "licenses" / "discmenu", fs::copy_options::recursive, error);
    if (error) {
      Why = "cannot copy " + Programs.Licenses + ": " + error.message();
      return false;
    }
  }
  // Without a Windows program there is no autorun.inf either, as it would name a discmenu.exe that
  // is not on the disc.
  if (Programs.Windows.Path.empty()) return true;
  if (!CopyFile(Programs.Windows.Path, To / "discmenu.exe", fs::perms(0755), Why)) return false;
  if (!WriteFile(To / "autorun.inf", AutorunInf(Title), fs::perms(0644))) {
    Why = "cannot write " + (To / "autorun.inf").string();
    return false;
  }
  return true;
}

// Serves both the -o folder and the temporary folder for images. On failure it leaves what was
// copied so far, and the callers decide what to remove.
bool WriteReadyFolder(const TDiscFiles& Files, const TPackedPrograms& Programs,
                      const std::string& Title, const fs::path& To, std::string& Why) {
  std::error_code error;
  fs::create_directories(To, error);
  if (error) {
    Why = "cannot make " + To.string() + ": " + error.message();
    return false;
  }
  // Progress goes to stderr, which keeps stdout for the list of results or the JSON.
  std::fprintf(stderr, "discmenu-author: copying %zu files and folders (%.1f MB) into %s\n",
               Files.Entries.size(), static_cast<double>(Files.Bytes()) / (1024.0 * 1024.0),
               To.c_str());
  // The programs come second so that an old discmenu or autorun.inf among the disc's own files is
  // replaced by the new one. If the copying fails, Why keeps its reason and no program is written.
  return CopyEntries(Files, To, Why) && WriteProgramFiles(Programs, Title, To, Why);
}

// True when either path holds the other, or both are the same. The added slash makes whole names
// count: "/disc2/" does not start with "/disc/", while "/disc/new/" does. weakly_canonical also
// resolves paths whose last parts do not exist yet.
bool Inside(const fs::path& A, const fs::path& B) {
  std::error_code error;
  const std::string x = fs::weakly_canonical(A, error).string() + "/",
                    y = fs::weakly_canonical(B, error).string() + "/";
  return x.starts_with(y) || y.starts_with(x);
}

// Whether the folder may be written: it does not exist, is an empty folder, or --force.
std::string FolderRefusal(const fs::path& Output, const fs::path& Disc, bool Force) {
  std::error_code error;
  // Tested ahead of --force, which therefore cannot overrule it: packing into the disc folder
  // would mix the result with its own source.
  if (Inside(Output, Disc)) return "the new folder may not be inside the disc folder, or hold it";
  if (!fs::exists(Output, error)) return {};
  if (!fs::is_directory(Output, error)) return Output.string() + " exists and is no folder";
  if (!Force && !fs::is_empty(Output, error))
    return Output.string() + " exists and is not empty: --force writes into it all the same";
  return {};
}

// Gives the first reason against the chosen outputs, or nothing when all may be written. It only
// looks, and RunPack calls it before anything is made.
std::string Refusal(const TOptions& Options, const fs::path& Disc) {
  if (!Options.Output.empty())
    if (std::string why = FolderRefusal(Options.Output, Disc, Options.Force); !why.empty())
      return why;
  for (const std::string& image : {Options.Iso, Options.UsbImage}) {
    if (image.empty()) continue;
    if (Inside(image, Disc)) return "an image may not be written inside the disc folder";
    if (std::string why = ImageRefusal(image, Options.Force); !why.empty()) return why;
  }
  if (!Options.Iso.empty() && Options.Iso == Options.UsbImage)
    return "--iso and --usb-image name the same file";
  return {};
}

std::string AllOf(const std::vector<std::string>& Problems) {
  std::string text;
  for (const std::string& p : Problems) text += "\n  " + p;
  return text;
}

// The images, from a ready folder made for them beside the first.
std::string WriteImages(const TOptions& Options, const TDisc& Disc, const TPackedPrograms& Programs,
                        const std::string& Title, std::vector<std::string>& Written) {
  const fs::path from = fs::path(Disc.Folder).parent_path();
  // Links are followed for images, unlike for the -o folder, which keeps them: a FAT stick cannot
  // hold a link.
  const TDiscFiles files = ListDiscFiles(from, Options.Exclude, TLinks::Follow);
  // Problems from the listing and from both image formats are gathered before returning, so that
  // the author sees them all in one run.
  std::vector<std::string> problems = files.Problems;
  if (!Options.Iso.empty())
    for (const std::string& p : IsoNameProblems(files)) problems.push_back(p);
  if (!Options.UsbImage.empty())
    for (const std::string& p : FatNameProblems(files)) problems.push_back(p);
  if (!problems.empty()) return "the disc folder cannot be packed as it is:" + AllOf(problems);

  const fs::path first = Options.Iso.empty() ? Options.UsbImage : Options.Iso;
  // For "out/disc.iso" this is "out/.disc.iso.files-XXXXXX". mkdtemp replaces the six X's in the
  // string itself, so stage holds the real name afterwards. The folder starts with mode 0700.
  std::string stage = (first.parent_path() / ("." + first.filename().string() + ".files-XXXXXX"));
  if (!mkdtemp(stage.data())) return "cannot write beside " + first.string();
  std::error_code error;
  fs::permissions(stage, fs::perms(0755), error);  // the disc's top folder, open to all
  std::string why;
  const std::string label = Options.Label.empty() ? Title : Options.Label;
  // One folder feeds both images. From here why steers the rest: a failed copy or ISO image leaves
  // it filled, and the stick image is then skipped.
  if (WriteReadyFolder(files, Programs, Title, stage, why) && !Options.Iso.empty()) {
    std::fprintf(stderr, "discmenu-author: writing %s\n", Options.Iso.c_str());
    why = WriteIsoImage({stage, Options.Iso, label, Options.Force, 0});
    if (why.empty()) Written.push_back(Options.Iso);
  }
  if (why.empty() && !Options.UsbImage.empty()) {
    std::fprintf(stderr, "discmenu-author: writing %s\n", Options.UsbImage.c_str());
    // A size of 0 means none was given, and the size is worked out from the listed files.
    const std::uintmax_t size = Options.SizeMB ? Options.SizeMB : StickImageSizeMB(files);
    why = WriteStickImage({stage, Options.UsbImage, label, Options.Force, size});
    if (why.empty()) Written.push_back(Options.UsbImage);
  }
  // Reached after success, failure and interruption alike, so the temporary folder does not stay
  // behind.
  fs::remove_all(stage, error);
  return why;
}

}  // namespace

// Options, paths, programs and the check of the disc all come before the first write, so a refusal
// at any of those steps leaves the disk as it was. Each output is optional, but at least one has
// to be named.
int RunPack(const TOptions& Options) {
  if (Options.Output.empty() && Options.Iso.empty() && Options.UsbImage.empty())
    return CouldNotRun("pack needs -o NEW-FOLDER, --iso FILE.iso or --usb-image FILE.img");
  if (Options.SizeMB && Options.UsbImage.empty()) return CouldNotRun("--size is for --usb-image");
  if (!Options.Label.empty() && Options.Iso.empty() && Options.UsbImage.empty())
    return CouldNotRun("--label is for --iso and --usb-image");
  const TDisc disc = ReadDisc(Options.Folder);
  if (disc.Folder.empty()) return CouldNotRun("'" + Options.Folder + "' is no folder");
  const fs::path from = fs::path(disc.Folder).parent_path();
  if (const std::string why = Refusal(Options, from); !why.empty()) return CouldNotRun(why);
  TPackedPrograms programs;
  if (const std::string why = FindPackedPrograms(Options, programs); !why.empty())
    return CouldNotRun(why);

  TReport report, problems;
  CheckDisc(disc, report);
  bool errors = false;
  // Notes are left out of what pack reports. A warning is reported and packing goes on; only an
  // error stops it.
  for (const TFinding& f : report.Findings()) {
    if (f.Severity != TSeverity::Note) problems.Add(f);
    errors = errors || f.Severity == TSeverity::Error;
  }
  std::vector<std::string> written;
  // The common ending for a disc with errors and for a finished pack. With --json everything goes
  // to stdout as one object, with an empty programs list unless the pack succeeded. Otherwise
  // findings go to stderr, and programs and written files to stdout.
  const auto finish = [&](int status) {
    if (Options.Json) {
      std::printf("{\"findings\": %s, \"programs\": %s, \"written\": %s}\n",
                  problems.JsonFindings().c_str(),
                  status == kNothingWrong ? JsonPrograms(programs).c_str() : "[]",
                  JsonStrings(written).c_str());
      return status;
    }
    problems.WriteText(stderr);
    if (status == kNothingWrong) WritePrograms(programs, stdout);
    for (const std::string& file : written) std::printf("%s\n", file.c_str());
    if (status == kProblemsFound)
      std::fprintf(stderr, "discmenu-author: check found errors; nothing was written\n");
    return status;
  };
  if (errors) return finish(kProblemsFound);

  const std::string title = disc.Ini->ReadString("Settings", "Title", "");
  // Comes ahead of the copying, which asks Interrupted() before each entry.
  NoteInterruptions();
  if (!Options.Output.empty()) {
    const TDiscFiles files = ListDiscFiles(from, Options.Exclude, TLinks::Keep);
    if (!files.Problems.empty())
      return CouldNotRun("the disc folder cannot be packed as it is:" + AllOf(files.Problems));
    const fs::path to(Options.Output);
    std::error_code error;
    // Has to be noted before the folder is made: after a failure only a folder this run created is
    // removed. One that was there before, empty or used with --force, is kept with what it holds.
    const bool existed = fs::exists(to, error);
    std::string why;
    if (!WriteReadyFolder(files, programs, title, to, why)) {
      if (!existed) fs::remove_all(to, error);
      return CouldNotRun(why);
    }
    // Only the files pack adds are listed, not the disc's own copied files.
    written.push_back((to / "discmenu").string());
    written.push_back((to / "autorun.sh").string());
    if (!programs.Windows.Path.empty()) {
      written.push_back((to / "discmenu.exe").string());
      written.push_back((to / "autorun.inf").string());
    }
  }
  if (!Options.Iso.empty() || !Options.UsbImage.empty())
    if (const std::string why = WriteImages(Options, disc, programs, title, written); !why.empty())
      return CouldNotRun(why);
  // Said only when the search came up empty; with --linux-only the author asked for such a disc.
  if (programs.Windows.Path.empty() && !Options.LinuxOnly)
    std::fprintf(stderr,
                 "discmenu-author: no Windows program found: the disc is for Linux alone, "
                 "without autorun.inf\n");
  return finish(kNothingWrong);
}
