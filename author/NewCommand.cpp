// new: a working disc from nothing: a commented discmenu.cfg, a banner and every button's
// three pictures, drawn in one style.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "author/ButtonPictures.h"
#include "author/Commands.h"
#include "author/Json.h"

namespace fs = std::filesystem;

namespace {

// Cuts the list at its commas and trims blanks and tabs. Empty parts are kept for RunNew to
// refuse: "Play, Read me,,Exit" gives "Play", "Read me", "" and "Exit".
std::vector<std::string> SplitButtons(const std::string& List) {
  std::vector<std::string> texts;
  std::size_t start = 0;
  // With <=, a list that ends in a comma gives one more, empty, text. After the last part start is
  // size + 1, which ends the loop.
  while (start <= List.size()) {
    std::size_t comma = List.find(',', start);
    if (comma == std::string::npos) comma = List.size();
    std::string text = List.substr(start, comma - start);
    text.erase(0, text.find_first_not_of(" \t"));
    // For a text of blanks alone the line before has removed everything, and npos + 1 wraps to 0,
    // so nothing is left to erase.
    text.erase(text.find_last_not_of(" \t") + 1);
    texts.push_back(text);
    start = comma + 1;
  }
  return texts;
}

// A text the configuration can hold as it is: one line, and no quotes around it that the
// reader would take off.
std::string Unfit(const std::string& What, const std::string& Text) {
  if (Text.empty()) return What + " is empty";
  // A line break would start a new line of discmenu.cfg. Bytes from 128 up pass, so accented text
  // is allowed.
  if (std::any_of(Text.begin(), Text.end(), [](unsigned char c) { return c < 32 || c == 127; }))
    return What + " holds a control character";
  if (Text.size() > 200) return What + " is longer than 200 characters";
  return {};
}

// "Read me" gives "read-me": the pictures' file names, plain letters and digits.
std::string FileNameOf(const std::string& Text, std::size_t Number,
                       const std::vector<std::string>& Taken) {
  std::string name;
  for (const unsigned char c : Text) {
    // The test for c < 128 keeps letters of the locale's code page out of file names. Whatever
    // else stands between letters becomes a single dash, and none is put in front.
    if (std::isalnum(c) && c < 128)
      name += static_cast<char>(std::tolower(c));
    else if (!name.empty() && name.back() != '-')
      name += '-';
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  if (name.size() > 24) name.resize(24);
  // A text without a plain letter or digit is named by its number, and so is "Banner", whose
  // picture would overwrite banner.bmp.
  if (name.empty() || name == "banner") name = "button" + std::to_string(Number);
  const std::string base = name;
  // Buttons with the same text get their own files: a second "play" becomes "play-2", a third
  // "play-3".
  for (int n = 2; std::find(Taken.begin(), Taken.end(), name) != Taken.end(); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

// Texts and Names run in step, and Names[i] must be the base name of pictures RunNew writes, as
// the menu's buttons end at the first Graphic without a file.
std::string Configuration(const std::string& Title, const std::vector<std::string>& Texts,
                          const std::vector<std::string>& Names) {
  std::string c =
      "; discmenu.cfg: the menu of this disc, read by discmenu (Linux) and discmenu.exe\n"
      "; (Windows). Lines that start with ';' are comments; every key the menu reads is\n"
      "; shown, those not in use as comments. Names of files are relative to this folder,\n"
      "; written the Windows way (images\\banner.bmp).\n"
      ";\n"
      "; Any key can be given for one day of the year too: the key, a blank and\n"
      "; (month/day), without leading zeros. On that day its value replaces the plain one:\n"
      ";Title (12/25)=" +
      Title +
      " - Merry Christmas\n"
      ";Banner Graphic (12/25)=images\\banner-christmas.bmp\n"
      "\n"
      "[Settings]\n"
      "; The window's caption.\n"
      "Title=" +
      Title +
      "\n"
      "; On: a one-pixel frame line around the panel; Off: none.\n"
      "Border=On\n"
      "; The panel's outer and inner bevel: Raised, Lowered or None.\n"
      "OutsideBevel=Raised\n"
      "InsideBevel=None\n"
      "; The width of each bevel, and of the band between them, in pixels.\n"
      "BevelWidth=2\n"
      "BorderWidth=0\n"
      "; The panel's colour, hexadecimal $BBGGRR: blue first, red in the low byte.\n"
      "Color=$C0C0C0\n"
      "; The picture at the top (.bmp, .ico, .wmf or .emf).\n"
      "Banner Graphic=images\\banner.bmp\n"
      "; A logo below the banner, to the left of the buttons.\n"
      ";Graphic=images\\logo.bmp\n"
      "; Wave files played when the menu opens, and to their end when it closes.\n"
      ";Sound Start=sounds\\start.wav\n"
      ";Sound End=sounds\\end.wav\n";
  for (std::size_t i = 0; i < Texts.size(); ++i) {
    const std::string section = "Button" + std::to_string(i + 1);
    const bool last = i + 1 == Texts.size();
    c += "\n[" + section + "]\n";
    if (i == 0)
      c += "; The button's pictures: at rest (the button exists only where this names a\n"
           "; file), under the pointer, and pressed.\n";
    c += "Graphic=images\\" + Names[i] + ".bmp\n";
    c += "GraphicOver=images\\" + Names[i] + "-over.bmp\n";
    c += "GraphicClick=images\\" + Names[i] + "-click.bmp\n";
    if (i == 0) c += "; The tooltip.\n";
    c += "Hint=" + Texts[i] + "\n";
    if (i == 0)
      c += "; What a click does: a file or folder of the disc, opened with the desktop's\n"
           "; program for it (docs\\readme.txt, setup.exe), or #Close, #MessageBox text or\n"
           "; #Install Section. OpenAlt runs when Open fails.\n";
    // The last button closes the menu; the others show a message until the author names a file. A
    // lone button is the last, so it closes.
    if (last)
      c += "Open=#Close\n";
    else
      c += "Open=#MessageBox " + Texts[i] + ": name what this button opens in Open= of [" +
           section + "] in discmenu.cfg.\n";
    c += ";OpenAlt=\n";
    if (i == 0)
      c += "; Wave files played as the pointer enters and leaves, and to their end on a click.\n";
    c += ";SoundEnter=sounds\\enter.wav\n;SoundExit=sounds\\exit.wav\n;SoundClick=sounds\\click."
         "wav\n";
  }
  // Each line of text in this sample begins with ';', so the menu reads none of it until the
  // author takes the marks off.
  c += "\n"
       "; A section that '#Install Menu' names: the Program Manager group and item it makes\n"
       "; (Open=#Install Menu). File is the item's command line once the disc is out: a\n"
       "; program installed on the machine, not a file of the disc.\n"
       ";[Menu]\n"
       ";Group=" +
       Title +
       "\n"
       ";Title=" +
       Title +
       "\n"
       ";File=myprogram\n";
  return c;
}

bool IsEmptyOrMissing(const fs::path& Folder, std::string& Why) {
  std::error_code error;
  // symlink_status does not follow a link, so a dangling one counts as existing and is refused
  // below as no folder.
  if (!fs::exists(fs::symlink_status(Folder, error))) return true;
  if (!fs::is_directory(Folder, error)) {
    Why = Folder.string() + " exists and is no folder";
    return false;
  }
  // A folder that cannot be read is refused like a full one.
  if (!fs::is_empty(Folder, error) || error) {
    Why = Folder.string() + " exists and is not empty";
    return false;
  }
  return true;
}

}  // namespace

// Title, button texts and folder are all checked before the first write, so a refusal there leaves
// the disk as it was.
int RunNew(const TOptions& Options) {
  if (Options.Title.empty()) return CouldNotRun("new needs --title TEXT");
  if (const std::string why = Unfit("the title", Options.Title); !why.empty())
    return CouldNotRun(why);
  // Without a list there is one button, Exit.
  const std::vector<std::string> texts =
      SplitButtons(Options.Buttons.empty() ? "Exit" : Options.Buttons);
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (const std::string why = Unfit("the text of button " + std::to_string(i + 1), texts[i]);
        !why.empty())
      return CouldNotRun(why);
  const fs::path folder = Options.Folder;
  std::string why;
  if (!IsEmptyOrMissing(folder, why)) return CouldNotRun(why);

  const std::string style = Options.Style.empty() ? "grey" : Options.Style;
  // One width for the whole column, the widest the texts need.
  int width = 0;
  for (const std::string& text : texts) width = std::max(width, SizeOf(text, {style, 0, 0}).Width);
  const TBitmap24 banner = DrawBanner(Options.Title, style, width);
  // The banner is drawn for the buttons' width but may come out wider, and the buttons are then
  // drawn to match: texts of 120 and a banner of 180 give buttons of 180.
  width = std::max(width, banner.Width);

  std::error_code error;
  fs::create_directories(folder / "images", error);
  if (error) return CouldNotRun("cannot make " + (folder / "images").string());
  std::vector<std::string> names, written;
  if (!WriteBmp((folder / "images" / "banner.bmp").string(), banner))
    return CouldNotRun("cannot write " + (folder / "images" / "banner.bmp").string());
  written.push_back("images/banner.bmp");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // FileNameOf sees the names given so far, and names grows in step with texts for
    // Configuration.
    names.push_back(FileNameOf(texts[i], i + 1, names));
    const TButtonFiles files = ButtonFileNames((folder / "images" / names.back()).string());
    if (const auto failed = WriteButton(DrawButton(texts[i], {style, width, 0}), files))
      return CouldNotRun(*failed);
    // The endings are those Configuration writes for Graphic, GraphicOver and GraphicClick, so a
    // change has to be made in both.
    for (const char* end : {".bmp", "-over.bmp", "-click.bmp"})
      written.push_back("images/" + names.back() + end);
  }
  std::ofstream config(folder / "discmenu.cfg", std::ios::binary);
  config << Configuration(Options.Title, texts, names);
  // Closing flushes what is still buffered, so that a full disk shows in the stream's state before
  // it is tested.
  config.close();
  if (!config) return CouldNotRun("cannot write " + (folder / "discmenu.cfg").string());
  // Written last but listed first.
  written.insert(written.begin(), "discmenu.cfg");
  if (Options.Json)
    std::printf("{\"folder\": %s, \"written\": %s}\n", JsonString(folder.string()).c_str(),
                JsonStrings(written).c_str());
  else
    for (const std::string& file : written) std::printf("%s\n", (folder / file).c_str());
  return kNothingWrong;
}
