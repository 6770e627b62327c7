/*
 * Judges from a path what kind of file it is, and names what would open it on this desktop and on
 * Windows. KindOfFile comes first; the functions that name openers take its result and choose by
 * the kind. On the Linux side DefaultApplication and LinuxLaunchFailure both ask DefaultHandler
 * for the application: the first turns it into a readable name, the second looks for a reason it
 * could not start. An empty string stands for no opener, or for no failure found.
 */
#include "author/Opening.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <unistd.h>

#include "platform/graphics/Picture.h"
#include "platform/system/TextCase.h"
#include "platform/system/linux/DesktopOpen.h"

namespace {

bool IsWindowsProgramName(const std::string& Name) {
  const std::string extension = PictureFileExtension(Name);
  for (const char* known : {"exe", "com", "bat", "cmd", "msi", "pif", "scr"})
    if (SameText(extension, known)) return true;
  return false;
}

// The application the desktop opens the file with, found as the menu's open finds it: the
// handler of the "file" scheme, else the default for the file's type by GIO's judgement of
// its name and contents, as the file manager would choose it. Null when there is none.
GAppInfo* DefaultHandler(const std::string& Path) {
  // Both ways out give the caller a reference of its own, to be released with g_object_unref.
  if (GAppInfo* scheme = g_app_info_get_default_for_uri_scheme("file")) return scheme;
  GFile* file = g_file_new_for_path(Path.c_str());
  GAppInfo* app = g_file_query_default_handler(file, nullptr, nullptr);
  g_object_unref(file);
  return app;
}

std::string ContentType(const std::string& Path) {
  GFile* file = g_file_new_for_path(Path.c_str());
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                      G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  std::string type;
  // The type's text belongs to info, so it is copied before info is released. A failed query
  // leaves info null and the result empty.
  if (info && g_file_info_get_content_type(info)) type = g_file_info_get_content_type(info);
  if (info) g_object_unref(info);
  g_object_unref(file);
  return type;
}

std::string DefaultApplication(const std::string& Path) {
  GAppInfo* app = DefaultHandler(Path);
  if (!app) return "";
  // An application need not have an id, hence the test. The name and the id are copied into opener
  // before app is released.
  const char* id = g_app_info_get_id(app);
  std::string opener =
      std::string(g_app_info_get_name(app)) + (id ? " (" + std::string(id) + ")" : "");
  g_object_unref(app);
  if (const std::string type = ContentType(Path); !type.empty()) opener += " for " + type;
  return opener;
}

// The terminal emulators GIO runs a terminal application in, in the order it tries them.
constexpr const char* kTerminals[] = {"gnome-terminal", "mate-terminal", "xfce4-terminal", "tilix",
                                      "konsole",        "nxterm",        "color-xterm",    "rxvt",
                                      "dtterm",         "xterm"};

bool OnPath(const char* Program) {
  gchar* found = g_find_program_in_path(Program);
  g_free(found);
  return found != nullptr;
}

std::string HandlerFailure(GAppInfo* App) {
  const std::string name = g_app_info_get_name(App);
  // The "Terminal" key exists only for applications described by a desktop file, so the type is
  // tested before the cast.
  if (G_IS_DESKTOP_APP_INFO(App) &&
      g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(App), "Terminal")) {
    bool terminal = false;
    for (const char* candidate : kTerminals) terminal = terminal || OnPath(candidate);
    if (!terminal)
      return "its application " + name +
             " runs in a terminal, and this desktop has no terminal emulator that GIO starts "
             "(gnome-terminal, konsole, xterm, ...)";
  }
  const char* program = g_app_info_get_executable(App);
  if (program && *program && !OnPath(program))
    return "its application " + name + " starts '" + program + "', which is not installed";
  return "";
}

}  // namespace

TFileKind KindOfFile(const TResolvedName& Name) {
  if (Name.Match == TNameMatch::Missing) return TFileKind::Missing;
  if (Name.Folder) return TFileKind::Folder;
  // The file's start is tested before its name, so a script that begins with "#!" and is called
  // run.bat is judged as a native program, not a Windows one.
  if (StartsAsNativeProgram(Name.Path))
    return access(Name.Path.c_str(), X_OK) == 0 ? TFileKind::NativeProgram
                                                : TFileKind::ProgramWithoutExecute;
  if (IsWindowsProgramName(Name.Path)) return TFileKind::WindowsProgram;
  return TFileKind::Document;
}

bool OpensOnWindows(TFileKind Kind) {
  return Kind == TFileKind::Folder || Kind == TFileKind::WindowsProgram ||
         Kind == TFileKind::Document;
}

std::string LinuxOpener(const TResolvedName& Name, TFileKind Kind) {
  switch (Kind) {
    case TFileKind::Missing:
      return "";
    case TFileKind::NativeProgram:
      return "the program itself, started directly";
    // A program without execute permission comes here too, beside folders, Windows programs and
    // documents.
    default:
      return DefaultApplication(Name.Path);
  }
}

std::string WindowsOpener(TFileKind Kind, const std::string& Name) {
  switch (Kind) {
    case TFileKind::Folder:
      return "Explorer";
    case TFileKind::WindowsProgram:
      return "the program itself";
    case TFileKind::Document: {
      const std::string extension = PictureFileExtension(Name);
      // For readme.txt this gives "the program associated with .txt"; without an extension there
      // is no association to name.
      return extension.empty() ? "" : "the program associated with ." + extension;
    }
    default:
      return "";
  }
}

std::string LinuxLaunchFailure(const TResolvedName& Name, TFileKind Kind) {
  if (Kind == TFileKind::Missing || Kind == TFileKind::NativeProgram) return "";
  GAppInfo* app = DefaultHandler(Name.Path);
  if (!app) return "";
  const std::string failure = HandlerFailure(app);
  g_object_unref(app);
  return failure;
}
