#include "author/Opening.h"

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

// The desktop's default application for the file's type, by GIO's judgement of its name and
// contents, as the file manager would choose it.
std::string DefaultApplication(const std::string& Path) {
  GFile* file = g_file_new_for_path(Path.c_str());
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                      G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  std::string opener;
  if (info) {
    const char* type = g_file_info_get_content_type(info);
    if (type) {
      if (GAppInfo* app = g_app_info_get_default_for_type(type, FALSE)) {
        const char* id = g_app_info_get_id(app);
        opener = std::string(g_app_info_get_name(app)) + (id ? " (" + std::string(id) + ")" : "");
        g_object_unref(app);
      }
      if (!opener.empty()) opener += " for " + std::string(type);
    }
    g_object_unref(info);
  }
  g_object_unref(file);
  return opener;
}

}  // namespace

TFileKind KindOfFile(const TResolvedName& Name) {
  if (Name.Match == TNameMatch::Missing) return TFileKind::Missing;
  if (Name.Folder) return TFileKind::Folder;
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
      return extension.empty() ? "" : "the program associated with ." + extension;
    }
    default:
      return "";
  }
}
