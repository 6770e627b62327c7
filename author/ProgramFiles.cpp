/*
 * Reads facts out of Linux and Windows program files without running them: libraries and C library
 * version needed, program version and machine. Each reader loads the whole file into a string and
 * takes its fields through At and TextAt, which check offsets against the size. A file that cannot
 * be read becomes an empty string and so counts as no program. BeyondPortable then judges what
 * ReadLinuxNeeds found against what a portable program may need.
 */
#include "author/ProgramFiles.h"

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>

namespace {

// The programs are a few megabytes; larger files are no menu program.
constexpr std::size_t kLargestProgram = 256u << 20;

// Empty for a file that is missing, empty, too large or not read in full, so callers never work on
// part of a file.
std::string ReadWhole(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::string bytes;
  if (!in) return bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0 || static_cast<std::size_t>(size) > kLargestProgram) return bytes;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(bytes.data(), size);
  if (!in) bytes.clear();
  return bytes;
}

template <typename T>
std::optional<T> At(const std::string& Bytes, std::uint64_t Offset) {
  // Written as a subtraction because Offset plus the size could wrap around for a huge offset from
  // a damaged file. In 100 bytes, a four-byte value at 98 is refused, as only 2 are left.
  if (Offset > Bytes.size() || Bytes.size() - Offset < sizeof(T)) return std::nullopt;
  T value;
  // Copied rather than cast, since the offset need not be aligned for the type.
  std::memcpy(&value, Bytes.data() + Offset, sizeof(T));
  return value;
}

std::string TextAt(const std::string& Bytes, std::uint64_t Offset) {
  if (Offset >= Bytes.size()) return {};
  // A text that runs to the end of the file without a closing zero counts as none.
  const std::size_t end = Bytes.find('\0', Offset);
  return end == std::string::npos ? std::string() : Bytes.substr(Offset, end - Offset);
}

// "2.31" before "2.4": the parts as numbers.
std::vector<int> VersionParts(const std::string& Text) {
  std::vector<int> parts;
  std::size_t at = 0;
  while (at < Text.size()) {
    std::size_t used = 0;
    try {
      parts.push_back(std::stoi(Text.substr(at), &used));
    } catch (...) {
      return {};
    }
    // Steps over the number and the dot after it: "2.31" gives 2 and 31. Text that is no number
    // gives an empty list, which ranks below every version.
    at += used + 1;
  }
  return parts;
}

// Vectors compare part by part, so {2, 31} is newer than {2, 4}. An empty version is older than
// any other, which lets the first one found win.
bool Newer(const std::string& A, const std::string& B) {
  return VersionParts(A) > VersionParts(B);
}

// Holds only a reference to the file's bytes, so the string must outlive it.
struct TElf {
  const std::string& Bytes;
  std::vector<Elf64_Phdr> Segments;

  // The file offset of a virtual address, through the loaded segments.
  std::optional<std::uint64_t> Offset(std::uint64_t Address) const {
    // With a segment at address 0x2000 and file offset 0x1000, address 0x2010 lies at 0x1010. The
    // size in the file is the bound, not the size in memory, because zero-filled data past it has
    // no bytes to read.
    for (const Elf64_Phdr& s : Segments)
      if (s.p_type == PT_LOAD && Address >= s.p_vaddr && Address - s.p_vaddr < s.p_filesz)
        return s.p_offset + (Address - s.p_vaddr);
    return std::nullopt;
  }
};

constexpr const char* kPortableGlibc = "2.31";

}  // namespace

// Elf stays false for anything but a 64-bit little-endian x86-64 file. True with no libraries
// means a static program or one whose tables could not be followed.
TLinuxNeeds ReadLinuxNeeds(const std::string& Path) {
  TLinuxNeeds needs;
  const std::string bytes = ReadWhole(Path);
  const auto header = At<Elf64_Ehdr>(bytes, 0);
  if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
      header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB ||
      header->e_machine != EM_X86_64 || header->e_phentsize != sizeof(Elf64_Phdr))
    return needs;
  needs.Elf = true;
  TElf elf{bytes, {}};
  for (unsigned i = 0; i < header->e_phnum; ++i)
    if (const auto s = At<Elf64_Phdr>(bytes, header->e_phoff + i * sizeof(Elf64_Phdr)))
      elf.Segments.push_back(*s);
  const auto dynamic = std::find_if(elf.Segments.begin(), elf.Segments.end(),
                                    [](const Elf64_Phdr& s) { return s.p_type == PT_DYNAMIC; });
  if (dynamic == elf.Segments.end()) return needs;  // static: it needs nothing
  // Library names are kept as offsets until the loop ends, because the entry for the string table
  // they point into may come after them.
  std::vector<std::uint64_t> needed;
  std::uint64_t strings = 0, versions = 0, versionCount = 0;
  for (std::uint64_t at = dynamic->p_offset; at < dynamic->p_offset + dynamic->p_filesz;
       at += sizeof(Elf64_Dyn)) {
    const auto entry = At<Elf64_Dyn>(bytes, at);
    if (!entry || entry->d_tag == DT_NULL) break;
    if (entry->d_tag == DT_NEEDED) needed.push_back(entry->d_un.d_val);
    if (entry->d_tag == DT_STRTAB) strings = entry->d_un.d_ptr;
    if (entry->d_tag == DT_VERNEED) versions = entry->d_un.d_ptr;
    if (entry->d_tag == DT_VERNEEDNUM) versionCount = entry->d_un.d_val;
  }
  // The dynamic entries hold virtual addresses, which have to be turned into file offsets before
  // anything is read there.
  const auto table = elf.Offset(strings);
  if (!table) return needs;
  for (const std::uint64_t name : needed) needs.Libraries.push_back(TextAt(bytes, *table + name));
  auto file = versions ? elf.Offset(versions) : std::nullopt;
  // Both lists are chains whose links count from the start of the current record, and a link of 0
  // ends them. The limits of 1024 keep a damaged file from holding the loops for long.
  for (std::uint64_t n = 0; file && n < versionCount && n < 1024; ++n) {
    const auto need = At<Elf64_Verneed>(bytes, *file);
    if (!need) break;
    std::uint64_t aux = *file + need->vn_aux;
    for (unsigned i = 0; i < need->vn_cnt && i < 1024; ++i) {
      const auto version = At<Elf64_Vernaux>(bytes, aux);
      if (!version) break;
      const std::string name = TextAt(bytes, *table + version->vna_name);
      // GLIBC_PRIVATE carries no number to compare. Of GLIBC_2.17 and GLIBC_2.34, the second
      // stays, as "2.34".
      if (name.starts_with("GLIBC_") && name != "GLIBC_PRIVATE" &&
          Newer(name.substr(6), needs.NewestGlibc))
        needs.NewestGlibc = name.substr(6);
      if (!version->vna_next) break;
      aux += version->vna_next;
    }
    if (!need->vn_next) break;
    *file += need->vn_next;
  }
  return needs;
}

bool IsCLibrary(const std::string& Library) {
  static const std::set<std::string> names = {"libc.so.6",  "libm.so.6",
                                              "libdl.so.2", "libpthread.so.0",
                                              "librt.so.1", "ld-linux-x86-64.so.2"};
  return names.count(Library) != 0;
}

// Empty means portable. libX11.so.6 is allowed beside the C library; 2.34 with libXft.so.2 gives
// "it needs the GNU C library 2.34 and the shared libraries libXft.so.2".
std::string BeyondPortable(const TLinuxNeeds& Needs) {
  if (!Needs.Elf) return "it is no x86-64 Linux program";
  std::vector<std::string> beyond;
  if (Newer(Needs.NewestGlibc, kPortableGlibc))
    beyond.push_back("the GNU C library " + Needs.NewestGlibc);
  std::string others;
  for (const std::string& library : Needs.Libraries)
    if (!IsCLibrary(library) && library != "libX11.so.6")
      others += (others.empty() ? "" : ", ") + library;
  if (!others.empty()) beyond.push_back("the shared libraries " + others);
  std::string text;
  for (const std::string& b : beyond) text += (text.empty() ? "" : " and ") + b;
  return text.empty() ? text : "it needs " + text;
}

std::string LinuxProgramVersion(const std::string& Path) {
  const std::string bytes = ReadWhole(Path);
  // The version is the text between this mark and the next zero byte; without the mark it is
  // empty.
  static const std::string mark = "@(#)discmenu ";
  const std::size_t at = bytes.find(mark);
  return at == std::string::npos ? std::string() : TextAt(bytes, at + mark.size());
}

std::string WindowsProgramVersion(const std::string& Path) {
  // The fixed part of a version resource starts with this signature, then the structure's
  // version, then the file version as two double words.
  const std::string bytes = ReadWhole(Path);
  static const std::string signature = "\xBD\x04\xEF\xFE";
  for (std::size_t at = bytes.find(signature); at != std::string::npos;
       at = bytes.find(signature, at + 1)) {
    const auto high = At<std::uint32_t>(bytes, at + 8), low = At<std::uint32_t>(bytes, at + 12);
    if (!high || !low) break;
    // Each double word holds two parts, the higher in its upper half. 0x00010002 and 0x00030000
    // give "1.2.3"; a fourth part is added only when it is not 0.
    std::string text = std::to_string(*high >> 16) + "." + std::to_string(*high & 0xFFFF) + "." +
                       std::to_string(*low >> 16);
    if (*low & 0xFFFF) text += "." + std::to_string(*low & 0xFFFF);
    return text;
  }
  return {};
}

std::string WindowsProgramMachine(const std::string& Path) {
  const std::string bytes = ReadWhole(Path);
  // The double word at 0x3C of an MZ file says where the PE signature starts; the machine number
  // follows right after its four bytes.
  const auto start = At<std::uint32_t>(bytes, 0x3C);
  if (bytes.compare(0, 2, "MZ") != 0 || !start ||
      bytes.compare(*start, 4, std::string("PE\0\0", 4)) != 0)
    return {};
  const auto machine = At<std::uint16_t>(bytes, *start + 4);
  if (machine == 0x8664) return "x86-64";
  if (machine == 0x14C) return "x86";
  return {};
}
