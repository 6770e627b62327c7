// button: the three pictures of one more button, in the style of new.
#include <cstdio>
#include <filesystem>

#include "author/ButtonPictures.h"
#include "author/Commands.h"
#include "author/Json.h"

// Goes through the options in turn and stops at the first that cannot work, so nothing is written
// before the size is known to fit and the target folder to exist.
int RunButton(const TOptions& Options) {
  if (Options.Output.empty()) return CouldNotRun("button needs -o images/NAME");
  if (Options.Text.empty()) return CouldNotRun("the button's text is empty");
  // An empty style becomes grey here; a width or height of 0 is passed on, and SizeOf replaces it.
  const TButtonLook look{Options.Style.empty() ? "grey" : Options.Style, Options.Width,
                         Options.Height};
  const TButtonSize needed = NeededSize(Options.Text);
  const TButtonSize size = SizeOf(Options.Text, look);
  // This can fail just for a side that was asked for: where the look leaves a side at 0, SizeOf
  // gives at least the needed one.
  if (size.Width < needed.Width || size.Height < needed.Height)
    return CouldNotRun("'" + Options.Text + "' does not fit " + std::to_string(size.Width) +
                       " by " + std::to_string(size.Height) + " pixels: it needs at least " +
                       std::to_string(needed.Width) + " by " + std::to_string(needed.Height));
  const TButtonFiles files = ButtonFileNames(Options.Output);
  const std::filesystem::path folder = std::filesystem::path(files.Normal).parent_path();
  if (!std::filesystem::is_directory(folder))
    return CouldNotRun("there is no folder " + folder.string());
  if (const auto why = WriteButton(DrawButton(Options.Text, look), files)) return CouldNotRun(*why);
  const std::vector<std::string> written{files.Normal, files.Over, files.Click};
  // The size printed is the one drawn, as DrawButton calls SizeOf with the same text and look.
  if (Options.Json)
    std::printf("{\"written\": %s, \"width\": %d, \"height\": %d}\n", JsonStrings(written).c_str(),
                size.Width, size.Height);
  else
    for (const std::string& file : written) std::printf("%s\n", file.c_str());
  return kNothingWrong;
}
