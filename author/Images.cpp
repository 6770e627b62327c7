/*
 * Checks whether a folder's names and sizes suit ISO 9660 with Joliet or FAT32, and writes such
 * images with xorriso, mkfs.fat and mcopy. The name checks work on the listed entries and return
 * messages, while the writers take a finished folder and do not repeat those checks. Both writers
 * follow one path: TempBeside makes a hidden file next to the target, the tools fill it, and
 * Finish syncs and renames it. A failure on the way removes the temporary file and comes back as
 * text; an empty string means success.
 */
#include "author/Images.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "author/Interruption.h"
#include "author/RunTool.h"
#include "author/VolumeLabels.h"
#include "platform/system/TextCase.h"

namespace {

// This and the next two name limits count UTF-16 units, as Utf16Length gives them, not bytes.
constexpr std::size_t kJolietLongestName = 64;
// Joliet's 240 bytes of UCS-2, the leading "/" counted; libisofs leaves longer paths out of
// the Joliet tree, so Windows would not see them at all.
constexpr std::size_t kJolietLongestPath = 120;
constexpr std::size_t kFatLongestName = 255;
// One byte less than 4 GB, since FAT keeps a file's size in 32 bits.
constexpr std::uintmax_t kFatLargestFile = 0xFFFFFFFFu;
constexpr std::uintmax_t kMB = 1024 * 1024;

std::string Leaf(const std::string& Relative) {
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
  return Relative.substr(Relative.rfind('/') + 1);
}
std::string Parent(const std::string& Relative) {
  const std::size_t slash = Relative.rfind('/');
  return slash == std::string::npos ? "" : Relative.substr(0, slash);
}

// Counts the bytes that start a character and adds one for four-byte characters: "é" (C3 A9) gives
// 1, an emoji starting with F0 gives 2. The input must be UTF-8 for the count to mean anything.
std::size_t Utf16Length(const std::string& Utf8) {
  std::size_t length = 0;
  for (const char c : Utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++length;
    if (byte >= 0xF0) ++length;  // beyond UCS-2: a pair of UTF-16 units
  }
  return length;
}

// What no Windows name holds; both images are read by Windows.
std::string WindowsNameProblem(const std::string& Name) {
  // Comes first so that the tests below work on valid text. Name must not be empty, as back() is
  // called on it.
  if (!g_utf8_validate(Name.data(), static_cast<gssize>(Name.size()), nullptr))
    return "is not written in UTF-8, so its name cannot be converted for Windows";
  for (const char c : Name)
    if (static_cast<unsigned char>(c) < 0x20 || std::strchr("<>:\"\\|?*", c))
      return "has a character in its name that Windows does not allow (< > : \" \\ | ? * or a "
             "control character)";
  if (Name.back() == ' ' || Name.back() == '.')
    return "ends in a blank or a dot, which Windows drops from names";
  // Windows reserves device names whatever the extension, so just the part before the first dot
  // counts: "con.txt" gives "CON" and is refused, "COM1.tar.gz" gives "COM1", while "COM10" has
  // five characters and passes.
  const std::string stem = UpperCase(Name.substr(0, Name.find('.')));
  const bool numbered = stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9' &&
                        (stem.starts_with("COM") || stem.starts_with("LPT"));
  if (numbered || stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
    return "has a name that Windows keeps for a device (" + stem + "), so it cannot be opened";
  return {};
}

std::string Folded(const std::string& Name) {
  gchar* folded = g_utf8_casefold(Name.data(), static_cast<gssize>(Name.size()));
  std::string text = folded ? folded : Name;
  g_free(folded);
  return text;
}

// Case clashes are found by folding both the folder and the name: "Docs/Read.txt" and
// "docs/read.TXT" share the key "docs/read.txt". try_emplace keeps the first path seen, so later
// ones are reported against it. An entry whose own name is refused is not compared.
std::vector<std::string> CommonProblems(const TDiscFiles& Files, const char* Scheme) {
  std::vector<std::string> problems;
  std::map<std::string, std::string> seen;  // folded relative path, as first seen
  for (const TDiscEntry& entry : Files.Entries) {
    const std::string leaf = Leaf(entry.Relative);
    if (const std::string why = WindowsNameProblem(leaf); !why.empty()) {
      problems.push_back(entry.Relative + " " + why);
      continue;
    }
    const std::string key = Folded(Parent(entry.Relative)) + "/" + Folded(leaf);
    const auto [it, added] = seen.try_emplace(key, entry.Relative);
    if (!added)
      problems.push_back(entry.Relative + " and " + it->second + " differ only in case, which " +
                         Scheme + " does not tell apart");
  }
  return problems;
}

// The file lies in the target's folder so that the final rename stays within one file system. For
// "out/disc.iso" the template is "out/.disc.iso.XXXXXX", whose last six characters mkstemp fills
// in. On success the caller owns both Fd and the file; on failure errno is left for its message.
std::string TempBeside(const std::string& File, int& Fd) {
  const std::size_t slash = File.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : File.substr(0, slash);
  std::string name = folder + "/." + File.substr(slash + 1) + ".XXXXXX";
  Fd = mkstemp(name.data());
  if (Fd < 0) return {};
  // As a new file of the author's would be, not mkstemp's own.
  const mode_t mask = umask(0);
  // umask can be read only by setting it, so the old value is put back at once. With a mask of 022
  // the file gets mode 0644.
  umask(mask);
  fchmod(Fd, 0666 & ~mask);
  return name;
}

std::string LastLines(const std::string& Output) {
  std::string text = Output;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // Steps back over up to three line breaks: in "a\nb\nc\nd" they stand at 5, 3 and 1, and the
  // text from 2 on is "b\nc\nd". With fewer breaks start ends as npos and the whole text is kept.
  std::size_t start = text.size();
  for (int lines = 0; lines < 3 && start != std::string::npos && start > 0; ++lines)
    start = text.rfind('\n', start - 1);
  return start == std::string::npos ? text : text.substr(start + 1);
}

std::string ToolFailure(const TToolRun& Run, const std::string& Tool, const char* Package) {
  // Asked first, so that a run the author broke off is not reported as a fault of the tool.
  if (Interrupted()) return "interrupted";
  if (!Run.Started) return Tool + " could not be started: install Debian's package " + Package;
  return Tool + " failed: " + LastLines(Run.Output);
}

// Takes over Temp: it is either renamed to File or removed. Without Force, RENAME_NOREPLACE makes
// the kernel refuse an existing File in the same step, so a file that appeared after ImageRefusal
// looked is not overwritten.
std::string Finish(const std::string& Temp, const std::string& File, bool Force) {
  if (Interrupted()) {
    unlink(Temp.c_str());
    return "interrupted";
  }
  const int fd = open(Temp.c_str(), O_RDWR | O_CLOEXEC);
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete image.
  const bool synced = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  const int renamed =
      !synced ? -1
      : Force ? rename(Temp.c_str(), File.c_str())
              : renameat2(AT_FDCWD, Temp.c_str(), AT_FDCWD, File.c_str(), RENAME_NOREPLACE);
  if (renamed == 0) return {};
  // Read before unlink, which may change errno.
  const std::string why = std::strerror(errno);
  unlink(Temp.c_str());
  return "cannot write " + File + ": " + why;
}

// The volume descriptors' names: the primary one in ISO 9660's own characters, Joliet's
// in UCS-2, each padded with blanks. xorriso gives both the same one text.
bool LabelIsoImage(const std::string& Path, const std::string& Label) {
  const int fd = open(Path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const std::string iso = IsoVolumeLabel(Label).empty() ? "DISC" : IsoVolumeLabel(Label);
  const std::string joliet = JolietVolumeLabel(Label).empty() ? "DISC" : JolietVolumeLabel(Label);
  bool ok = true;
  // Volume descriptors start at sector 16, one to a 2048-byte sector, and type 255 ends them. The
  // bound of 32 sectors stops the search in an image without that end, and a sector lacking
  // "CD001" makes the result false.
  for (off_t sector = 16; sector < 16 + 32; ++sector) {
    std::string block(2048, '\0');
    if (pread(fd, block.data(), block.size(), sector * 2048) != 2048 ||
        block.compare(1, 5, "CD001") != 0) {
      ok = false;
      break;
    }
    const auto type = static_cast<unsigned char>(block[0]);
    if (type == 255) break;
    std::string field;
    if (type == 1) {
      // The field is 32 bytes, so iso must not be longer or the subtraction would wrap; "DISC"
      // gets 28 blanks.
      field = iso + std::string(32 - iso.size(), ' ');
    } else if (type == 2 && block.compare(88, 2, "%/") == 0) {
      // Big-endian without a byte order mark, as Joliet stores it. "DISC" becomes 8 bytes, and 12
      // two-byte blanks fill the field to 32. If the conversion fails, the field is blanks
      // throughout.
      gsize length = 0;
      gchar* ucs2 = g_convert(joliet.data(), static_cast<gssize>(joliet.size()), "UTF-16BE",
                              "UTF-8", nullptr, &length, nullptr);
      field = ucs2 ? std::string(ucs2, length) : std::string();
      g_free(ucs2);
      while (field.size() < 32) field += std::string("\0 ", 2);
    } else {
      continue;
    }
    block.replace(40, 32, field.substr(0, 32));
    ok = ok && pwrite(fd, block.data(), block.size(), sector * 2048) == 2048;
  }
  // close is called whatever ok says, and its own failure counts as a failed write.
  return close(fd) == 0 && ok;
}

// Full paths of what lies directly in the folder, so that mcopy puts these into the image's root
// and not the folder itself. Names with a leading dot are included.
std::vector<std::string> TopNames(const std::string& Folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(Folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(Folder + "/" + name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> IsoNameProblems(const TDiscFiles& Files) {
  std::vector<std::string> problems = CommonProblems(Files, "Joliet (Windows' names on a disc)");
  for (const TDiscEntry& entry : Files.Entries) {
    const std::size_t name = Utf16Length(Leaf(entry.Relative));
    // The leading "/" counts: a relative path of 119 units just fits, one of 120 does not. An
    // entry whose name is already too long is not reported again for its path.
    const std::size_t path = Utf16Length("/" + entry.Relative);
    if (name > kJolietLongestName)
      problems.push_back(entry.Relative + " has a name of " + std::to_string(name) +
                         " characters; Windows reads at most 64 from a disc (Joliet)");
    else if (path > kJolietLongestPath)
      problems.push_back(entry.Relative + " has a path of " + std::to_string(path) +
                         " characters; Windows reads at most 120 from a disc (Joliet)");
  }
  return problems;
}

std::vector<std::string> FatNameProblems(const TDiscFiles& Files) {
  std::vector<std::string> problems = CommonProblems(Files, "FAT");
  for (const TDiscEntry& entry : Files.Entries) {
    if (Utf16Length(Leaf(entry.Relative)) > kFatLongestName)
      problems.push_back(entry.Relative + " has a name longer than the 255 characters of FAT");
    if (entry.Size > kFatLargestFile)
      problems.push_back(entry.Relative + " is larger than the 4 GB that a FAT file can be");
  }
  return problems;
}

std::string ImageRefusal(const std::string& File, bool Force) {
  struct stat info;
  // lstat judges a link by itself, so even a dangling one is found and refused as no plain file,
  // with Force too. When lstat fails the name is taken as free.
  if (lstat(File.c_str(), &info) != 0) return {};
  if (!S_ISREG(info.st_mode)) return File + " exists and is no plain file";
  if (!Force) return File + " exists: --force replaces it";
  return {};
}

std::uintmax_t StickImageSizeMB(const TDiscFiles& Files) {
  // Each file in whole clusters (4 KB at most below 8 GB), each name in up to 21 directory
  // entries of 32 bytes, each folder a cluster more; the two tables take 1.6% of 512-byte
  // clusters; and some room besides.
  const bool large = Files.Bytes() > 7 * 1024 * kMB;
  // Sizes are rounded up to whole clusters: 10000 bytes take three of 4096, which is 12288.
  const std::uintmax_t cluster = large ? 32768 : 4096;
  std::uintmax_t bytes = 0;
  for (const TDiscEntry& entry : Files.Entries)
    bytes += (entry.Size + cluster - 1) / cluster * cluster + 21 * 32 +
             (entry.Kind == TEntryKind::Folder ? cluster : 0);
  // The extra 1/32, about 3.1%, covers the tables. One file of 100 MB with its 672 bytes of
  // directory entries comes to 103 MB after that and the rounding down, and the 2 added make 105.
  const std::uintmax_t mb = (bytes + bytes / 32) / kMB + 2;
  return std::max(mb, kSmallestStickMB);
}

std::string WriteIsoImage(const TImageRequest& Request) {
  int fd = -1;
  const std::string temp = TempBeside(Request.File, fd);
  if (temp.empty()) return "cannot write beside " + Request.File + ": " + std::strerror(errno);
  // Just the name is needed from here on, as xorriso and LabelIsoImage open the file themselves.
  close(fd);
  const std::string iso = IsoVolumeLabel(Request.Label);
  // -no_rc must stand first to keep the author's own xorriso settings out. The character set is
  // fixed to UTF-8 so that names convert alike in any locale, and owner and group become 0 instead
  // of the author's ids.
  const TToolRun run = RunTool({"xorriso",
                                "-no_rc",
                                "-report_about",
                                "SORRY",
                                "-abort_on",
                                "FAILURE",
                                "-local_charset",
                                "UTF-8",
                                "-outdev",
                                "stdio:" + temp,
                                "-volid",
                                iso.empty() ? "DISC" : iso,
                                "-joliet",
                                "on",
                                "-rockridge",
                                "on",
                                "-map",
                                Request.Folder,
                                "/",
                                "-chown_r",
                                "0",
                                "/",
                                "--",
                                "-chgrp_r",
                                "0",
                                "/",
                                "--",
                                "-commit"},
                               {"LC_ALL=C.UTF-8"});
  if (run.Status != 0) {
    unlink(temp.c_str());
    return ToolFailure(run, "xorriso", "xorriso");
  }
  // Has to follow xorriso, which writes the descriptors it changes, and precede Finish, so that
  // the renamed image already has its labels.
  if (!LabelIsoImage(temp, Request.Label)) {
    unlink(temp.c_str());
    return "cannot label " + temp + ": " + std::strerror(errno);
  }
  return Finish(temp, Request.File, Request.Force);
}

std::string WriteStickImage(const TImageRequest& Request) {
  const std::uintmax_t mb = Request.SizeMB;
  // Refused before the temporary file exists, so nothing needs removing; a SizeMB left at its
  // default of 0 ends here too.
  if (mb < kSmallestStickMB)
    return "a FAT32 stick image is at least " + std::to_string(kSmallestStickMB) + " MB";
  int fd = -1;
  const std::string temp = TempBeside(Request.File, fd);
  if (temp.empty()) return "cannot write beside " + Request.File + ": " + std::strerror(errno);
  // The size must be set before mkfs.fat runs, which fits the file system to the file it finds.
  const bool sized = ftruncate(fd, static_cast<off_t>(mb * kMB)) == 0;
  // Kept now because close may change errno before the message is built.
  const std::string why = std::strerror(errno);
  close(fd);
  const auto fail = [&](const std::string& Why) {
    unlink(temp.c_str());
    return Why;
  };
  if (!sized) return fail("cannot make " + temp + " " + std::to_string(mb) + " MB: " + why);
  std::vector<std::string> format = {"mkfs.fat", "-F", "32"};
  // Without a usable label -n is left out altogether, and mkfs.fat picks its own default.
  if (const std::string label = FatVolumeLabel(Request.Label); !label.empty())
    format.insert(format.end(), {"-n", label});
  format.push_back(temp);
  if (const TToolRun run = RunTool(format); run.Status != 0)
    return fail(ToolFailure(run, "mkfs.fat", "dosfstools"));
  // -s copies folders with their contents, -m keeps modification times, and -i names the image
  // file, whose root is "::/".
  std::vector<std::string> copy = {"mcopy", "-s", "-p", "-m", "-i", temp};
  const std::vector<std::string> names = TopNames(Request.Folder);
  copy.insert(copy.end(), names.begin(), names.end());
  copy.push_back("::/");
  const TToolRun run = RunTool(copy, {"LC_ALL=C.UTF-8", "MTOOLS_SKIP_CHECK=1"});
  // The output is searched as well as the status, so that a full image counts as a failure even at
  // status 0 and gets advice on --size.
  if (run.Status != 0 || run.Output.find("Disk full") != std::string::npos)
    return fail(run.Output.find("Disk full") != std::string::npos
                    ? "the files do not fit into a stick image of " + std::to_string(mb) +
                          " MB: give a larger --size"
                    : ToolFailure(run, "mcopy", "mtools"));
  return Finish(temp, Request.File, Request.Force);
}
