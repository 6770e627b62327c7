/*
 * Builds the identifiers and texts that tie a group's files together, without touching the disc.
 * NameId turns a name into an identifier, from which the file stem, the marks and the category are
 * derived. The menu file includes the category that the item entries carry, so both must take it
 * from the same function or the submenu stays empty.
 */
#include "progman/MenuEntries.h"

#include <glib.h>

#include <memory>

#include "platform/system/Text.h"
#include "progman/DesktopEntry.h"

namespace {

constexpr std::size_t kIdLength = 32;

std::string GroupCategory(const std::string& groupId) {
  return "X-Discmenu-Progman-" + groupId;
}

// "Key=value\n", or nothing when the value cannot be stored.
std::optional<std::string> KeyLine(std::string_view key, std::string_view text) {
  std::optional<std::string> value = EscapeDesktopValue(text);
  if (!value) return std::nullopt;
  return std::string(key) + "=" + *value + "\n";
}

}  // namespace

std::string NameId(std::string_view Name) {
  std::string folded = WholeAnsiToUtf8(Name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const std::unique_ptr<gchar, decltype(&g_free)> digest(
      g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(folded.data()),
                                  folded.size()),
      g_free);
  // The digest has 64 hexadecimal digits, of which the first 32 are kept. Changing this length or
  // the folding above would give existing groups and items other file names, and their old files
  // would no longer be found.
  return std::string(digest.get(), kIdLength);
}

std::string GroupFileStem(const std::string& GroupId) {
  return "discmenu-progman-" + GroupId;
}

std::string DesktopMark(const std::string& GroupId) {
  return "# Written by progman for group " + GroupId;
}

// XML allows a comment before the DOCTYPE, so the mark can be the first line; an XML declaration
// could not come after it.
std::string MenuMark(const std::string& GroupId) {
  return "<!-- Written by progman for group " + GroupId + " -->";
}

std::optional<std::string> DirectoryEntryText(const std::string& GroupId, std::string_view Name) {
  const std::string text = WholeAnsiToUtf8(Name);
  const std::optional<std::string> name = KeyLine("Name", text);
  // KeyLine accepts an empty text and gives "Name=", so emptiness is tested apart.
  if (text.empty() || !name) return std::nullopt;
  return DesktopMark(GroupId) + "\n[Desktop Entry]\nType=Directory\n" + *name;
}

// The identifier goes into the XML unescaped, which suits the hexadecimal digits of NameId but
// would not suit a name.
std::string MenuFileText(const std::string& GroupId) {
  const std::string stem = GroupFileStem(GroupId);
  return MenuMark(GroupId) +
         "\n<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
         "<Menu>\n"
         "  <Name>Applications</Name>\n"
         "  <Menu>\n"
         "    <Name>" +
         stem +
         "</Name>\n"
         "    <Directory>" +
         stem +
         ".directory</Directory>\n"
         "    <Include>\n"
         "      <Category>" +
         GroupCategory(GroupId) +
         "</Category>\n"
         "    </Include>\n"
         "  </Menu>\n"
         "</Menu>\n";
}

std::optional<std::string> ItemEntryText(const std::string& GroupId, std::string_view Title,
                                         const ItemLaunch& Launch) {
  const std::string text = WholeAnsiToUtf8(Title);
  const std::optional<std::string> name = KeyLine("Name", text);
  const std::optional<std::string> exec = KeyLine("Exec", Launch.Exec);
  // No working folder gives an empty string, which leaves the Path key out; nothing means that the
  // folder cannot be stored, and the item is refused.
  const std::optional<std::string> path =
      Launch.WorkingFolder.empty() ? std::string() : KeyLine("Path", Launch.WorkingFolder);
  if (text.empty() || !name || !exec || !path) return std::nullopt;
  return DesktopMark(GroupId) + "\n[Desktop Entry]\nType=Application\n" + *name + *exec + *path +
         "Categories=" + GroupCategory(GroupId) + ";\n";
}
