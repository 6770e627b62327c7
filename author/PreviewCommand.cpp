// preview: the menu of a day as it draws itself, to a PNG file.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "author/Commands.h"
#include "author/Disc.h"
#include "author/Json.h"
#include "author/MenuSession.h"
#include "author/Png.h"
#include "author/PreviewScale.h"
#include "author/Sheet.h"
#include "platform/forms/MenuScale.h"

namespace {

constexpr int kLargestPreview = 4096;

// "menu.png" gives "menu-error.png".
std::string ErrorBoxFile(const std::string& Output) {
  // A dot ahead of the last slash belongs to a folder's name: "out.d/menu" gives
  // "out.d/menu-error.png", not a name cut inside the folder.
  const std::size_t slash = Output.rfind('/');
  const std::size_t dot = Output.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return Output + "-error.png";
  return Output.substr(0, dot) + "-error" + Output.substr(dot);
}

// The window with the tooltip over it where it shows, in one picture as large as both take.
TImage32 WithTooltip(const TShownWindow& Window, const std::optional<TShownWindow>& Tip) {
  if (!Tip) return ImageOf(Window);
  // Both places share one coordinate system. A window at (100, 100) of 200 by 150 and a tip at
  // (250, 240) of 100 by 30 give a picture of 250 by 170, with the tip at (150, 140). Corners that
  // neither covers stay transparent.
  const int left = std::min(Window.Left, Tip->Left), top = std::min(Window.Top, Tip->Top);
  const int right = std::max(Window.Left + Window.Width, Tip->Left + Tip->Width);
  const int bottom = std::max(Window.Top + Window.Height, Tip->Top + Tip->Height);
  TImage32 image(right - left, bottom - top);
  image.Put(Window, Window.Left - left, Window.Top - top);
  image.Put(*Tip, Tip->Left - left, Tip->Top - top);
  return image;
}

// Buttons are counted from 1, and 0 means the option was not given, which passes here even when
// the day has no buttons.
std::string ButtonError(const TOptions& Options, std::size_t Count) {
  for (const std::size_t n : {Options.Hover, Options.Press, Options.Hint})
    if (n > Count)
      return "there is no button " + std::to_string(n) + " on that day: " + std::to_string(Count) +
             " show";
  return {};
}

}  // namespace

int RunPreview(const TOptions& Options) {
  if (Options.Output.empty()) return CouldNotRun("preview needs -o FILE.png");
  if (Options.Hover && Options.Press) return CouldNotRun("--hover and --press exclude each other");
  const std::string folder = DiscFolderPath(Options.Folder);
  if (folder.empty() || !UseDiscFolder(folder))
    return CouldNotRun("'" + Options.Folder + "' is no folder");
  // The scale is set before a sheet or a session is drawn, since it holds for menus shown from
  // then on.
  if (!Options.Scale.empty())
    if (const std::string error = UsePreviewScale(Options.Scale); !error.empty())
      return CouldNotRun(error);
  if (Options.Sheet) return DrawSheet(Options) ? kNothingWrong : kCouldNotRun;
  // Must precede the session, whose buttons are those of the chosen day.
  if (Options.Date) SetToday(*Options.Date);
  TMenuSession session;
  // Checked before the menu is shown, so that the gestures below get only numbers of buttons that
  // exist.
  if (const std::string error = ButtonError(Options, session.Buttons().size()); !error.empty())
    return CouldNotRun(error);
  // A picture of that size takes gigabytes to draw, and no screen shows it whole.
  const std::int64_t width = MenuScale().ToScreen(session.ClientWidth());
  // The limit holds for the size after scaling: a client width of 2100 at twice the size makes
  // 4200 and is refused, though 2100 alone would pass.
  const std::int64_t height = MenuScale().ToScreen(session.ClientHeight());
  if (width > kLargestPreview || height > kLargestPreview)
    return CouldNotRun("the window would be " + std::to_string(width) + " by " +
                       std::to_string(height) + " pixels; preview draws up to " +
                       std::to_string(kLargestPreview) + " by " + std::to_string(kLargestPreview));
  // The menu is shown before any pointer gesture, and the picture is taken after the last of them,
  // with the tooltip if one is up.
  session.Show();
  if (Options.Hint) session.RestForHint(Options.Hint);
  if (Options.Hover) session.Hover(Options.Hover);
  if (Options.Press) session.Press(Options.Press);
  if (!WritePng(Options.Output, WithTooltip(session.Window(), session.Tooltip())))
    return CouldNotRun("cannot write " + Options.Output);
  // The order counts: the menu's picture is entry 0 and the error box, if any, entry 1, as the
  // text output below relies on.
  std::vector<std::string> written{Options.Output};
  const std::optional<TErrorBox>& box = session.ErrorBox();
  if (box) {
    written.push_back(ErrorBoxFile(Options.Output));
    if (!WritePng(written.back(), ImageOf(box->Shown)))
      return CouldNotRun("cannot write " + written.back());
  }
  if (Options.Json)
    std::printf("{\"written\": %s, \"error_box\": %s}\n", JsonStrings(written).c_str(),
                box ? JsonString(box->Text).c_str() : "null");
  else if (box)
    std::printf("%s\n%s: the error box \"%s\", shown before the menu\n", written[0].c_str(),
                written[1].c_str(), box->Text.c_str());
  else
    std::printf("%s\n", written[0].c_str());
  // An error box counts as a problem found even though both pictures were written, so a script can
  // tell from the status.
  return box ? kProblemsFound : kNothingWrong;
}
