// The whole layout pass, run by the real window in a program of its own on the headless
// backend: each case is a disc folder with its configuration, its pictures and a copy of
// that program, which reports what the window holds and leaves its pixels beside itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/linux/RunProgram.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

std::string SolidBmp(int width, int height, std::uint32_t rgb) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bits = SolidBgrRows(width, height, rgb);
  return Bytes(BuildBmp(layout));
}

// Pixel colours as the window holds them, 0xRRGGBB.
constexpr std::uint32_t kBanner = 0x102030, kLogo = 0x204060, kFirst = 0x306090, kSecond = 0x4080C0,
                        kThird = 0x50A0F0;

// What the window held once built, and the pixels it showed.
struct Built {
  // Keyed by the first word of each printed line. A key printed twice keeps its last value.
  std::map<std::string, std::string> lines;
  std::string output;
  // Both stay 0 when the program left no picture file, so Pixel then answers its out-of-range
  // value for any point.
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;

  // A key that was never printed reads as "(missing)", while one printed with nothing after it
  // reads as "". The difference matters for box.text: the program prints it only when an error box
  // came up, so "(missing)" there proves that the build raised none.
  std::string operator[](const std::string& key) const {
    const auto it = lines.find(key);
    return it == lines.end() ? "(missing)" : it->second;
  }
  // Outside the picture the answer is 0xDEADBEEF, which has its top byte set and so can equal no
  // 24-bit colour: a wrong window size fails the comparison instead of reading past the buffer.
  // Inside, rows follow one another without padding, three bytes a pixel; in a window 456 wide,
  // point (402, 62) starts at byte (62 * 456 + 402) * 3 = 86022.
  std::uint32_t Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xDEADBEEF;
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
};

// A disc folder holding the pictures every case may name.
class Disc {
 public:
  // Several pictures exist for one edge each. w400 and w401 lie on either side of the banner's
  // width, and w20000 is wider than a window can be. "noextension" holds a valid bitmap, so only
  // its name can make it fail, whereas bad.bmp has a good name and 100 bytes that are no bitmap.
  // folder.bmp is a directory, so the name exists but is not a file.
  Disc() {
    folder.Write("banner.bmp", SolidBmp(400, 60, kBanner));
    folder.Write("logo.bmp", SolidBmp(150, 200, kLogo));
    folder.Write("b220x50.bmp", SolidBmp(220, 50, kFirst));
    folder.Write("b300x50.bmp", SolidBmp(300, 50, kSecond));
    folder.Write("b200x120.bmp", SolidBmp(200, 120, kThird));
    folder.Write("tall.bmp", SolidBmp(100, 300, kFirst));
    folder.Write("w400.bmp", SolidBmp(400, 10, kLogo));
    folder.Write("w401.bmp", SolidBmp(401, 10, kLogo));
    folder.Write("w20000.bmp", SolidBmp(20000, 1, kLogo));
    folder.Write("empty.bmp", "");
    folder.Write("bad.bmp", std::string(100, 'x'));
    folder.Write("picture.gif", "GIF89a");
    folder.Write("noextension", SolidBmp(4, 4, kLogo));
    folder.Write("icon.ico", Bytes(BuildIcon({{16, 16, 24, SolidIconBitmap(16, 16, kThird)}})));
    folder.MakeFolder("folder.bmp");
  }

  void Write(const std::string& name, const std::string& bytes) const { folder.Write(name, bytes); }

  // The program runs under `runner` where one is given (a command that runs its arguments).
  Built Build(const std::string& config, bool withConfig = true,
              std::vector<std::string> runner = {}) const {
    // With withConfig false nothing is written, but a file left by an earlier Build stays. A case
    // without a configuration therefore needs a Disc of its own.
    if (withConfig) folder.Write("discmenu.cfg", config);
    const std::string program = folder.Path("discmenu");
    // The program looks for its files in the folder of its own executable, so it has to be a real
    // copy inside the disc folder.
    fs::copy_file(LAYOUT_PROBE, program, fs::copy_options::overwrite_existing);
    // One Disc serves many builds. Without this, a run that failed before writing its pixels would
    // be judged by the picture of the case before it.
    fs::remove(folder.Path("window.ppm"));
    // The program goes last, after the runner's own words, so the runner takes it as the command
    // to start. With an empty runner it is the whole command.
    runner.push_back(program);
    const ProgramResult run = RunProgram(runner);
    Built built;
    built.output = run.Output;
    std::istringstream lines(run.Output);
    // Only the first blank separates, since values hold blanks too: "client 406 66" gives key
    // "client" and value "406 66". A line without a blank becomes a key with an empty value.
    for (std::string line; std::getline(lines, line);) {
      const std::size_t blank = line.find(' ');
      built.lines[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
    }
    // This has to be EXPECT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. The run goes on and the caller still gets what was printed.
    EXPECT_EQ(run.ExitStatus, 0) << run.Output;
    std::ifstream ppm(folder.Path("window.ppm"), std::ios::binary);
    std::string magic;
    int depth = 0;
    ppm >> magic >> built.width >> built.height >> depth;
    // Takes exactly the one newline that ends the header. Skipping white space in general would
    // also eat pixel bytes: a picture starting with kLogo has 0x20, a blank, as its first byte.
    ppm.get();
    built.rgb.resize(static_cast<std::size_t>(built.width) * built.height * 3);
    ppm.read(reinterpret_cast<char*>(built.rgb.data()), std::streamsize(built.rgb.size()));
    return built;
  }

 private:
  TempFolder folder;
};

using Expected = std::vector<std::pair<std::string, std::string>>;

// Only the keys named in the expectation are compared, so a case lists what it is about and leaves
// the rest open. A mismatch prints the program's whole output.
void ExpectLines(const Built& built, const Expected& expected, const std::string& name) {
  for (const auto& [key, value] : expected)
    EXPECT_EQ(built[key], value) << name << ": " << key << "\n" << built.output;
}

// Each side takes 3 pixels here: one for the frame line and one for each bevel at the default
// width of 1. That makes the empty window 6 by 6. Positions count from inside the frame line, so
// the first picture stands at 2, not 3.
const std::string kWorkedFrame =
    "[Settings]\nBorder=On\nOutsideBevel=Raised\nInsideBevel=Lowered\n";

// The worked example, one step more in each row: the window after each step of the pass is
// the window whose configuration ends there.
TEST(LayoutPass, TheWorkedExampleStepByStep) {
  // Widths and heights grow only when a picture passes the room already taken. The banner gives
  // 400 + 6 = 406 by 60 + 6 = 66, and the logo adds its 200 rows. Button1 starts right of the logo
  // at 2 + 150 = 152 and ends at 372, inside the banner's width, so nothing grows. Button2 ends at
  // 452, which widens the client to 456. Button3 ends at 162 + 120 = 282, which makes it 286 high.
  // Button4 has no Graphic and is not counted.
  const struct {
    const char* step;
    const char* added;
    Expected expected;
  } steps[] = {
      {"initial size",
       "",
       {{"client", "6 6"}, {"panel.client", "4 4"}, {"panel.frame", "1 1 0 2 1"}}},
      {"colour", "Color=FF8000\n", {{"client", "6 6"}, {"panel.color", "00FF8000"}}},
      {"banner",
       "Banner Graphic=banner.bmp\n",
       {{"client", "406 66"}, {"banner", "2 2 400 60"}, {"logo", "2 62 0 0"}}},
      {"logo", "Graphic=logo.bmp\n", {{"client", "406 266"}, {"logo", "2 62 150 200"}}},
      {"Button1",
       "[Button1]\nGraphic=b220x50.bmp\n",
       {{"client", "406 266"}, {"buttons", "1"}, {"button1", "152 62 220 50"}}},
      {"Button2",
       "[Button2]\nGraphic=b300x50.bmp\n",
       {{"client", "456 266"}, {"buttons", "2"}, {"button2", "152 112 300 50"}}},
      {"Button3",
       "[Button3]\nGraphic=b200x120.bmp\n[Button4]\nHint=no picture\n",
       {{"client", "456 286"},
        {"panel", "0 0 456 286"},
        {"panel.client", "454 284"},
        {"buttons", "3"},
        {"button1", "152 62 220 50"},
        {"button2", "152 112 300 50"},
        {"button3", "152 162 200 120"},
        {"window", "284 241 456 286"}}},
  };
  Disc disc;
  // The text grows from step to step, so the order of the rows matters: the colour, banner and
  // logo lines belong to [Settings] only because they are added before the first [Button1]
  // heading.
  std::string config = kWorkedFrame;
  for (const auto& s : steps) {
    config += s.added;
    ExpectLines(disc.Build(config), s.expected, s.step);
  }
}

TEST(LayoutPass, TheWorkedExampleShowsEachPictureAtItsPlace) {
  Disc disc;
  const Built built = disc.Build(kWorkedFrame +
                                 "Color=FF8000\nBanner Graphic=banner.bmp\nGraphic=logo.bmp\n"
                                 "[Button1]\nGraphic=b220x50.bmp\n[Button2]\nGraphic=b300x50.bmp\n"
                                 "[Button3]\nGraphic=b200x120.bmp\n");
  // Stops here if the width is wrong, since every point below is worked out for a window of 456 by
  // 286.
  ASSERT_EQ(built.width, 456);
  // Window pixels: the panel's client area starts inside the one-pixel frame line.
  const struct {
    // Each point is the panel position plus 1. The banner at 2, 2 with 400 by 60 pixels thus
    // covers 3, 3 to 402, 62, and the next point diagonally is fill. Color=FF8000 holds blue in
    // its high byte and red in its low one, so the fill reads as 0x0080FF in the red-first order
    // used here.
    int x, y;
    std::uint32_t rgb;
  } pixels[] = {
      {3, 3, kBanner},     {402, 62, kBanner},   {403, 63, 0x0080FF},   // banner, then fill
      {3, 63, kLogo},      {152, 262, kLogo},    {3, 263, 0x0080FF},    // logo, then fill
      {153, 63, kFirst},   {372, 112, kFirst},   {373, 63, 0x0080FF},   // Button1
      {153, 113, kSecond}, {452, 162, kSecond},                         // Button2 to the margin
      {153, 163, kThird},  {352, 282, kThird},   {353, 163, 0x0080FF},  // Button3 to the bottom
      {0, 0, 0x000000},    {455, 285, 0x000000},                        // the frame line
  };
  for (const auto& p : pixels) EXPECT_EQ(built.Pixel(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

struct Case {
  const char* name;
  // Only the pointer is kept. A configuration joined from strings may be passed through c_str()
  // inside the ExpectCases call itself, because such temporaries live until that whole expression
  // ends; a list stored in a variable first would be left with dangling pointers.
  const char* config;
  Expected expected;
};

// All cases share one folder, and each build overwrites the configuration of the one before.
void ExpectCases(const std::vector<Case>& cases) {
  Disc disc;
  for (const Case& c : cases) ExpectLines(disc.Build(c.config), c.expected, c.name);
}

TEST(LayoutPass, WithoutAConfigurationTheWindowIsEmptyAndShownAtOnePixel) {
  Disc disc;
  // The window is placed in the middle of a 1024 by 768 screen by its client size of 0 by 0, hence
  // 512, 384, and is then shown with one pixel each way.
  ExpectLines(disc.Build("", false),
              {{"caption", ""},
               {"client", "0 0"},
               {"panel.frame", "0 1 0 0 0"},
               {"panel.color", "00C0C0C0"},
               {"banner", "0 0 0 0"},
               {"logo", "0 0 0 0"},
               {"buttons", "0"},
               {"played.created", ""},
               {"window", "512 384 1 1"}},
              "no file");
}

// Each bevel in use brings BevelWidth plus BorderWidth to every side, and the frame line brings
// one more. With widths 2 and 3, one bevel and the line take 6 a side, so a 400 wide banner gives
// 412. Two bevels take 10 a side and give 420, the border being counted twice. With no bevel, or
// an unknown word such as Sunken, BorderWidth takes no room at all.
TEST(LayoutPass, FrameLineBevelsAndBorderGiveTheirInsets) {
  // Sizes are not held above zero. Widths -5 and 1 give -4 for each bevel, so two bevels shrink
  // 400 by 16 to 384 and put the banner at -8. A width of 1000000000 is counted four times across,
  // and 4000000000 wraps in 32 bits to -294967296.
  ExpectCases({
      {"on", "[Settings]\nBorder=on\n", {{"client", "2 2"}, {"panel.frame", "1 1 0 0 0"}}},
      {"ON", "[Settings]\nBorder=ON\n", {{"client", "2 2"}, {"panel.client", "0 0"}}},
      {"Yes", "[Settings]\nBorder=Yes\n", {{"client", "0 0"}, {"panel.frame", "0 1 0 0 0"}}},
      {"one bevel, frame line",
       "[Settings]\nBorder=On\nBevelWidth=2\nBorderWidth=3\nOutsideBevel=lowered\n"
       "Banner Graphic=banner.bmp\n",
       {{"client", "412 72"}, {"panel.frame", "1 2 3 1 0"}, {"banner", "5 5 400 60"}}},
      {"one bevel inside",
       "[Settings]\nBevelWidth=2\nBorderWidth=3\nInsideBevel=RAISED\n",
       {{"client", "10 10"}, {"panel.frame", "0 2 3 0 2"}}},
      {"two bevels",
       "[Settings]\nBevelWidth=2\nBorderWidth=3\nOutsideBevel=Raised\nInsideBevel=Raised\n"
       "Banner Graphic=banner.bmp\n",
       {{"client", "420 80"}, {"banner", "10 10 400 60"}}},
      {"no bevel",
       "[Settings]\nBevelWidth=2\nBorderWidth=3\nOutsideBevel=Sunken\nBanner Graphic=banner.bmp\n",
       {{"client", "400 60"}, {"panel.frame", "0 2 3 0 0"}, {"banner", "0 0 400 60"}}},
      {"negative widths",
       "[Settings]\nBevelWidth=-5\nBorderWidth=1\nOutsideBevel=Raised\nInsideBevel=Raised\n"
       "Banner Graphic=banner.bmp\n",
       {{"client", "384 44"}, {"panel.frame", "0 -5 1 2 2"}, {"banner", "-8 -8 400 60"}}},
      {"huge widths wrap, and a negative size shows as one pixel in the middle",
       "[Settings]\nBevelWidth=1000000000\nOutsideBevel=Raised\nInsideBevel=Raised\n",
       {{"client", "-294967296 -294967296"}, {"window", "512 384 1 1"}}},
      {"a window wider than the window system makes is cut at its longest side",
       "[Settings]\nBanner Graphic=w20000.bmp\n",
       {{"client", "20000 1"}, {"window", "0 383 16384 1"}}},
  });
}

// An empty value leaves the default colour, while a lone "$" counts as zero. Length alone is no
// error, since the fifteen digits of the "long" case are mostly leading zeros. 8000000F keeps its
// top bit, which marks a system colour and not a mixed one.
TEST(LayoutPass, ColoursAreReadAsHexadecimalWithTheirDollarAndZeros) {
  ExpectCases({
      {"empty", "[Settings]\nColor=\n", {{"panel.color", "00C0C0C0"}}},
      {"FF", "[Settings]\nColor=FF\n", {{"panel.color", "000000FF"}}},
      {"$FF", "[Settings]\nColor=$FF\n", {{"panel.color", "000000FF"}}},
      {"$", "[Settings]\nColor=$\n", {{"panel.color", "00000000"}}},
      {"long", "[Settings]\nColor=000000000C0C0C0\n", {{"panel.color", "00C0C0C0"}}},
      {"system", "[Settings]\nColor=8000000F\n", {{"panel.color", "8000000F"}}},
  });
}

// A picture that is missing or names a folder is passed over without an error box, except that a
// button's own Graphic in that state ends the list, as does a gap in the numbers. A zero-length
// bitmap is different: it counts as a picture of no size, so its button is kept and the next one
// stands at the same place. In the "taller" case the button starts at 1 + 60 = 61 and ends at 361,
// and the bevel makes 362.
TEST(LayoutPass, PicturesAndButtonsAtTheEdges) {
  ExpectCases({
      {"logo one pixel wider than the banner",
       "[Settings]\nBanner Graphic=banner.bmp\nGraphic=w401.bmp\n",
       {{"client", "401 70"}, {"logo", "0 60 401 10"}}},
      {"logo as wide as the banner",
       "[Settings]\nBanner Graphic=banner.bmp\nGraphic=w400.bmp\n",
       {{"client", "400 70"}}},
      {"logo without a banner",
       "[Settings]\nBorder=On\nOutsideBevel=Raised\nGraphic=logo.bmp\n",
       {{"client", "154 204"}, {"banner", "1 1 0 0"}, {"logo", "1 1 150 200"}}},
      {"buttons without a logo",
       "[Settings]\nBanner Graphic=banner.bmp\n[Button1]\nGraphic=b220x50.bmp\n",
       {{"client", "400 110"}, {"button1", "0 60 220 50"}}},
      {"buttons taller than the logo",
       "[Settings]\nOutsideBevel=Raised\nBanner Graphic=banner.bmp\nGraphic=logo.bmp\n"
       "[Button1]\nGraphic=tall.bmp\n",
       {{"client", "402 362"}, {"button1", "151 61 100 300"}}},
      {"buttons lower than the logo",
       "[Settings]\nBanner Graphic=banner.bmp\nGraphic=logo.bmp\n[Button1]\nGraphic=b220x50.bmp\n",
       {{"client", "400 260"}}},
      {"a gap in the numbering",
       "[Button1]\nGraphic=b220x50.bmp\n[Button3]\nGraphic=b300x50.bmp\n",
       {{"buttons", "1"}}},
      {"a missing Graphic ends the buttons",
       "[Button1]\nGraphic=b220x50.bmp\n[Button2]\nGraphic=missing.bmp\n"
       "[Button3]\nGraphic=b300x50.bmp\n",
       {{"buttons", "1"}, {"client", "220 50"}}},
      {"a Graphic naming a folder ends the buttons",
       "[Button1]\nGraphic=folder.bmp\n",
       {{"buttons", "0"}}},
      {"missing and folder pictures are skipped",
       "[Settings]\nBanner Graphic=missing.bmp\nGraphic=folder.bmp\n"
       "[Button1]\nGraphic=b220x50.bmp\nGraphicOver=folder.bmp\nGraphicClick=missing.bmp\n",
       {{"box.text", "(missing)"}, {"client", "220 50"}, {"button1.pictures", "220x50 none none"}}},
      {"a zero-length bitmap takes no room",
       "[Settings]\nGraphic=empty.bmp\n[Button1]\nGraphic=empty.bmp\n[Button2]\nGraphic=b220x50."
       "bmp\n",
       {{"logo", "0 0 0 0"},
        {"button1", "0 0 0 0"},
        {"button1.pictures", "0x0 none none"},
        {"button2", "0 0 220 50"},
        {"client", "220 50"}}},
      {"icons take the standard icon size",
       "[Settings]\nBanner Graphic=icon.ico\n[Button1]\nGraphic=icon.ico\nGraphicClick=icon.ico\n",
       {{"banner", "0 0 32 32"},
        {"button1", "0 32 32 32"},
        {"button1.pictures", "32x32 none 32x32"},
        {"client", "32 64"}}},
  });
}

// Button2 names only its picture. Its hint and actions come out empty, yet showing hints is still
// switched on for it.
TEST(LayoutPass, EachButtonIsRecordedWithItsStringsHintAndEvents) {
  ExpectCases({{"recorded",
                "[Button1]\nGraphic=b220x50.bmp\nGraphicOver=b300x50.bmp\nGraphicClick=icon.ico\n"
                "Open=setup.exe\nOpenAlt=#Close\nHint=Install it\nSoundClick=c.wav\n"
                "SoundEnter=e.wav\nSoundExit=x.wav\n[Button2]\nGraphic=b220x50.bmp\n",
                {{"button1.parent", "Panel1"},
                 {"button1.pictures", "220x50 300x50 32x32"},
                 {"button1.actions", "setup.exe|#Close"},
                 {"button1.hint", "Install it|on"},
                 {"button1.sounds", "c.wav|e.wav|x.wav"},
                 {"button1.bound", "click enter exit"},
                 {"button2.hint", "|on"},
                 {"button2.actions", "|"}}}});
}

// What stands after each failing step: the box's message, then the window as far as built.
TEST(LayoutPass, AFailureStopsThePassAtItsStepAndTheWindowOpensAsFarAsBuilt) {
  // Put into every configuration below to mark a step: the sounds are read after the logo and
  // before the buttons. An empty sound.start therefore tells that the pass stopped earlier, and a
  // filled one that it reached the buttons.
  const std::string sounds = "Sound Start=start.wav\nSound End=end.wav\n";
  // Each value shows either a step done or the state before it. The logo is moved to 0, 60 before
  // its file is read, so a bad file leaves it there without size. A button joins the list before
  // its pictures load, so the failing one is counted but keeps its first bounds of 105 by 105, and
  // takes no room: 404 by 114 is the banner and button1 plus 2 pixels a side. The opening sound is
  // not played after a failure, but the closing one is if it had been read.
  ExpectCases({
      {"colour",
       ("[Settings]\nTitle=Half\nBorder=On\nOutsideBevel=Raised\nColor=white\n"
        "Banner Graphic=banner.bmp\n" +
        sounds + "[Button1]\nGraphic=b220x50.bmp\n")
           .c_str(),
       {{"box.caption", "Installer"},
        {"box.text", "'$000white' is not a valid integer value."},
        {"caption", "Half"},
        {"panel.frame", "1 1 0 2 0"},
        {"panel.color", "00C0C0C0"},
        {"client", "4 4"},
        {"banner", "2 2 0 0"},  // where the window's layout left it
        {"logo", "4 76 0 0"},
        {"sound.start", ""},
        {"buttons", "0"},
        {"played.created", ""},
        {"played.closed", ""},
        {"window", "510 382 4 4"}}},
      {"banner",
       ("[Settings]\nOutsideBevel=Raised\nColor=FF\nBanner "
        "Graphic=picture.gif\nGraphic=logo.bmp\n" +
        sounds + "[Button1]\nGraphic=b220x50.bmp\n")
           .c_str(),
       {{"box.text", "Unknown picture file extension (.gif)"},
        {"panel.color", "000000FF"},
        {"banner", "1 1 0 0"},
        {"logo", "4 76 0 0"},
        {"client", "2 2"},
        {"sound.start", ""},
        {"buttons", "0"},
        {"played.created", ""}}},
      {"logo",
       ("[Settings]\nBanner Graphic=banner.bmp\nGraphic=bad.bmp\n" + sounds +
        "[Button1]\nGraphic=b220x50.bmp\n")
           .c_str(),
       {{"box.text", "Bitmap image is not valid."},
        {"banner", "0 0 400 60"},
        {"logo", "0 60 0 0"},
        {"client", "400 60"},
        {"sound.end", ""},
        {"buttons", "0"}}},
      {"a button's normal picture",
       ("[Settings]\n" + sounds + "[Button1]\nGraphic=noextension\n").c_str(),
       {{"box.text", "Unknown picture file extension (.)"},
        {"buttons", "1"},
        {"button1", "0 0 105 105"},
        {"button1.pictures", "none none none"},
        {"client", "0 0"}}},
      {"a button's over picture",
       ("[Settings]\nBorder=On\nOutsideBevel=Raised\nBanner Graphic=banner.bmp\n" + sounds +
        "[Button1]\nGraphic=b220x50.bmp\nHint=first\nSoundEnter=e.wav\n"
        "[Button2]\nGraphic=b300x50.bmp\nGraphicOver=bad.bmp\nHint=second\nOpen=x.exe\n"
        "SoundEnter=e.wav\n[Button3]\nGraphic=b220x50.bmp\n")
           .c_str(),
       {{"box.text", "Bitmap image is not valid."},
        {"sound.start", "start.wav"},
        {"buttons", "2"},
        {"button1", "1 61 220 50"},
        {"button1.bound", "click enter exit"},
        {"button2", "0 0 105 105"},
        {"button2.parent", "Panel1"},
        {"button2.pictures", "300x50 none none"},
        {"button2.hint", "|parent"},
        {"button2.actions", "|"},
        {"button2.sounds", "||"},
        {"button2.bound", "- - -"},
        {"client", "404 114"},
        {"played.created", ""},
        {"played.closed", "end.wav:sync "}}},
  });
}

// Memory that runs out while the window is built is what Windows says when it cannot give a
// picture its memory, and the window opens as far as it was built.
TEST(LayoutPass, RunningOutOfMemoryIsOutOfSystemResources) {
  Disc disc;
  // 8 MB on the disc, 256 MB decoded: more than the program may take here.
  disc.Write(
      "huge.bmp",
      Bytes(BuildBmp({8192, 8192, 1, 0, {0, 0xFFFFFF}, std::vector<std::uint8_t>(8 << 20)})));
  // prlimit caps the address space of the started program alone, at 200 MB, so this test's own
  // process is untouched. The cap leaves room for the 8 MB file but not for the decoded picture.
  // The "--" ends prlimit's own options before the program's path.
  const Built built =
      disc.Build("[Settings]\nTitle=Short\nBanner Graphic=banner.bmp\nGraphic=huge.bmp\n", true,
                 {"prlimit", "--as=" + std::to_string(200 << 20), "--"});
  // The banner was loaded before memory ran out and keeps its size. The logo had already been
  // moved below it and stays empty.
  ExpectLines(built,
              {{"box.text", "Out of system resources."},
               {"caption", "Short"},
               {"banner", "0 0 400 60"},
               {"logo", "0 60 0 0"}},
              "out of memory");
}

// The box shows the text after conversion: one leading "$" is dropped, the rest is filled with
// zeros to eight characters, and a "$" is put in front. So "clRed" becomes "$000clRed", and "$$FF"
// loses one "$" and becomes "$00000$FF". Nine digits are not shortened and fail as too large.
TEST(LayoutPass, ColourErrorsShowTheTextAsConverted) {
  const struct {
    const char* color;
    const char* shown;
  } cases[] = {
      {"clRed", "'$000clRed' is not a valid integer value."},
      {"123456789", "'$123456789' is not a valid integer value."},
      {"$$FF", "'$00000$FF' is not a valid integer value."},
  };
  Disc disc;
  for (const auto& c : cases)
    EXPECT_EQ(disc.Build(std::string("[Settings]\nColor=") + c.color + "\n")["box.text"], c.shown);
}

TEST(LayoutPass, AWindowBuiltToTheEndPlaysTheOpeningSound) {
  Disc disc;
  const Built built = disc.Build("[Settings]\nSound Start=start.wav\nSound End=end.wav\n");
  EXPECT_EQ(built["played.created"], "start.wav:async ");
  // The list of played sounds runs on from the opening to the closing, so the first sound shows up
  // here again.
  EXPECT_EQ(built["played.closed"], "start.wav:async end.wav:sync ");
}

// The panel's drawing along the middle row and the middle column of a window without
// pictures: K the frame line, H highlight, S shadow, R and F the panel's colour.
TEST(LayoutPass, ThePanelDrawsFrameLineBevelRingsBorderAndFill) {
  const struct {
    const char* name;
    const char* config;
    // Without pictures the window is square and holds nothing but its insets, so one string serves
    // for the row, the column and, by its length, the size. The first case takes 1 + 2 * (2 + 3) =
    // 11 pixels a side, hence 22 letters. With bevel width -1 and border 3 each bevel still takes
    // 2, which gives 8 pixels of plain fill.
    const char* row;
  } cases[] = {
      {"everything",
       "Border=On\nBevelWidth=2\nBorderWidth=3\nOutsideBevel=Raised\nInsideBevel=Lowered\nColor="
       "FF\n",
       "KHHRRRSSRRRRRRHHRRRSSK"},
      {"lowered outside, system colour", "OutsideBevel=Lowered\nBorderWidth=2\nColor=8000000F\n",
       "SFFFFH"},
      {"negative bevel width draws no ring",
       "BevelWidth=-1\nBorderWidth=3\nOutsideBevel=Raised\nInsideBevel=Raised\nColor=FF\n",
       "RRRRRRRR"},
      {"zero widths", "Border=On\nBevelWidth=0\nOutsideBevel=Raised\nColor=FF\n", "KK"},
  };
  // R is red because Color=FF fills the low byte, which is the red one. F is what the system
  // colour 8000000F resolves to on this backend.
  const std::map<char, std::uint32_t> colours = {
      {'K', 0x000000}, {'H', 0xFFFFFF}, {'S', 0x808080}, {'R', 0xFF0000}, {'F', 0xC0C0C0}};
  Disc disc;
  for (const auto& c : cases) {
    const Built built = disc.Build(std::string("[Settings]\n") + c.config);
    const int size = static_cast<int>(std::string(c.row).size());
    ASSERT_EQ(built.width, size) << c.name << "\n" << built.output;
    // The middle line crosses the left and right sides, or the top and bottom, well away from the
    // corners, whose colours follow a rule of their own.
    const int middle = size / 2;
    for (int i = 0; i < size; ++i) {
      EXPECT_EQ(built.Pixel(i, middle), colours.at(c.row[i])) << c.name << " row " << i;
      EXPECT_EQ(built.Pixel(middle, i), colours.at(c.row[i])) << c.name << " column " << i;
    }
  }
}

// Each ring's top-right and bottom-left corners take the bottom and right sides' colour.
TEST(LayoutPass, BevelCornersBelongToTheBottomAndRightSides) {
  Disc disc;
  const Built built = disc.Build(
      "[Settings]\nBorder=On\nBevelWidth=2\nBorderWidth=3\nOutsideBevel=Raised\n"
      "InsideBevel=Lowered\nColor=FF\n");
  // The window is 22 by 22, with the frame line at 0 and 21. The raised bevel's two rings run from
  // 1 to 20 and from 2 to 19. Three border pixels follow, so the lowered bevel's rings run from 6
  // to 15 and from 7 to 14, and the fill starts at 8. Lowered swaps the two colours, which is why
  // 20, 1 is shadow but 15, 6 is highlight.
  const struct {
    int x, y;
    std::uint32_t rgb;
  } corners[] = {
      {1, 1, 0xFFFFFF},  {20, 1, 0x808080}, {1, 20, 0x808080},  {20, 20, 0x808080},
      {2, 2, 0xFFFFFF},  {19, 2, 0x808080}, {2, 19, 0x808080},  {6, 6, 0x808080},
      {15, 6, 0xFFFFFF}, {6, 15, 0xFFFFFF}, {15, 15, 0xFFFFFF}, {7, 7, 0x808080},
      {14, 7, 0xFFFFFF}, {8, 8, 0xFF0000},  {21, 0, 0x000000},  {0, 21, 0x000000},
  };
  for (const auto& c : corners) EXPECT_EQ(built.Pixel(c.x, c.y), c.rgb) << c.x << "," << c.y;
}

}  // namespace
