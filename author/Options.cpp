/*
 * Turns the command line into a TOptions, or into an error text with a flag for showing the usage,
 * and holds the help texts. ParseOptions walks the arguments once, filling fields from the options
 * and gathering the other words in a list; after the walk that list becomes the command and its
 * folder or button text, which are then checked. It stops at the first fault and leaves the fields
 * filled until then, so Options is complete only after a true result. HelpText stands apart and
 * picks its text by the command's name alone.
 */
#include "author/Options.h"

#include "author/ButtonPictures.h"

#include <cstdlib>
#include <vector>

namespace {

// NoDay is text that does not have the form month/day; Impossible has the form but names no day of
// the year. ParseOptions asks for the usage with the first and not with the second.
enum class TDayText { Day, Impossible, NoDay };

// Writes Day only when the result is TDayText::Day. For "12/25" the slash is at index 2, the first
// strtol stops there with 12, and the second stops at the end of the text with 25.
TDayText ParseDay(const std::string& Text, TDay& Day) {
  const std::size_t slash = Text.find('/');
  // A slash at either end leaves one number out: "/25" and "12/" are turned away here, before
  // strtol could read the missing number as 0.
  if (slash == std::string::npos || slash == 0 || slash + 1 == Text.size()) return TDayText::NoDay;
  char* end = nullptr;
  const long month = std::strtol(Text.c_str(), &end, 10);
  // strtol has to stop exactly at the slash; in "12a/25" it stops at the a, one place early. It
  // does skip leading blanks and accept a plus sign, so "+12/25" passes.
  if (end != Text.c_str() + slash || month < 0) return TDayText::NoDay;
  const long day = std::strtol(Text.c_str() + slash + 1, &end, 10);
  // The day must run to the end of the text, so "12/25/1" is refused at its second slash.
  if (*end != '\0' || day < 0) return TDayText::NoDay;
  // The upper limits are tested while both numbers are still long, so the casts to int cannot
  // change them. "13/1" ends here without IsDayOfTheYear being asked, and so does a month too
  // large for long, which strtol returns as LONG_MAX.
  if (month > 12 || day > 31 || !IsDayOfTheYear(static_cast<int>(month), static_cast<int>(day)))
    return TDayText::Impossible;
  Day = {static_cast<int>(month), static_cast<int>(day)};
  return TDayText::Day;
}

// Reads a whole number from 1 to 100000 and leaves Number as it was on failure. "640" gives 640;
// "640px" is refused because strtol stops at the p, "0" because it is under 1, and a number too
// large for long because strtol returns LONG_MAX, which is over the limit.
bool ParseNumber(const std::string& Text, std::size_t& Number) {
  char* end = nullptr;
  const long value = std::strtol(Text.c_str(), &end, 10);
  if (Text.empty() || *end != '\0' || value < 1 || value > 100000) return false;
  Number = static_cast<std::size_t>(value);
  return true;
}

// The match is exact, capitals included. A new command has to be added here, or ParseOptions
// refuses it, and needs a branch in HelpText, or its help is the general text.
bool KnownCommand(const std::string& Command) {
  for (const char* known : {"check", "preview", "simulate", "pack", "new", "button"})
    if (Command == known) return true;
  return false;
}

}  // namespace

bool ParseOptions(int argc, char** argv, TOptions& Options, TOptionsError& Error) {
  // argv[0], the program's own name, is skipped, so argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> plain;
  // Fills Error and returns false, so that a check can end with "return fail(...)". Usage is
  // passed as false where the words were understood but name something that does not exist, such
  // as an impossible day or an unknown style.
  const auto fail = [&](const std::string& Why, bool Usage = true) {
    Error = {Why, Usage};
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The reference is to the element, not to the index, so a still names the option after value
    // has moved i on. The error texts and the choice between --width and --height depend on that.
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i onto it, so the loop does not read
    // it again as an option or a plain word. The value is taken whatever it looks like: "-o
    // --json" sets Output to "--json" and leaves Json false. At the end of the arguments it fails
    // with Error already filled, so callers just return false.
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return fail(a + " needs a value");
      into = args[++i];
      return true;
    };
    std::string text;
    if (a == "--help" || a == "-h") {
      Options.Help = true;
    } else if (a == "--json") {
      Options.Json = true;
    } else if (a == "--force") {
      Options.Force = true;
    } else if (a == "--linux-only") {
      Options.LinuxOnly = true;
    } else if (a == "--version") {
      Options.Version = true;
    } else if (a == "--known-machine") {
      Options.KnownMachine = true;
    } else if (a == "--iso") {
      if (!value(Options.Iso)) return false;
    } else if (a == "--usb-image") {
      if (!value(Options.UsbImage)) return false;
    } else if (a == "--label") {
      if (!value(Options.Label)) return false;
    } else if (a == "--exclude") {
      if (!value(text)) return false;
      // Patterns add up over repeated options, while a repeated option with a single value keeps
      // the last one given.
      Options.Exclude.push_back(text);
    } else if (a == "--size") {
      if (!value(text)) return false;
      // ParseNumber refuses 0, so the 0 that means large enough comes only from leaving the option
      // out.
      if (!ParseNumber(text, Options.SizeMB))
        return fail("--size wants the stick image's size in MB, not '" + text + "'");
    } else if (a == "--sheet") {
      Options.Sheet = true;
    } else if (a == "--scale") {
      // The scale is stored as the text given; its form is not tested here.
      if (!value(Options.Scale)) return false;
    } else if (a == "--watch") {
      Options.Watch = true;
    } else if (a == "-o" || a == "--output") {
      if (!value(Options.Output)) return false;
    } else if (a == "--locale") {
      if (!value(Options.Locale)) return false;
    } else if (a == "--program") {
      if (!value(Options.Program)) return false;
    } else if (a == "--windows-program") {
      if (!value(Options.WindowsProgram)) return false;
    } else if (a == "--title") {
      if (!value(Options.Title)) return false;
    } else if (a == "--buttons") {
      if (!value(Options.Buttons)) return false;
    } else if (a == "--style") {
      if (!value(Options.Style)) return false;
    } else if (a == "--width" || a == "--height") {
      std::size_t n = 0;
      if (!value(text)) return false;
      // The limit for pixels is tighter than ParseNumber's own: 8192 passes and 8193 does not.
      // That also makes the cast to int harmless, and as 0 is refused, the 0 that means the size
      // the text needs is left to a missing option.
      if (!ParseNumber(text, n) || n > 8192)
        return fail(a + " wants a number of pixels from 1 to 8192, not '" + text + "'");
      (a == "--width" ? Options.Width : Options.Height) = static_cast<int>(n);
    } else if (a == "--date") {
      TDay day;
      if (!value(text)) return false;
      // The two failing cases return, so the assignment after the switch is reached only with a
      // day that ParseDay has filled in.
      switch (ParseDay(text, day)) {
        case TDayText::NoDay:
          return fail("--date wants a day of the year as month/day, such as 12/25, not '" + text +
                      "'");
        case TDayText::Impossible:
          return fail("--date " + text + ": there is no such day (month first, then day)", false);
        case TDayText::Day:
          break;
      }
      Options.Date = day;
    } else if (a == "--hover" || a == "--press" || a == "--hint") {
      // n refers to the field itself, so ParseNumber writes the button's number straight into
      // Options. Whether the menu has a button of that number is not tested here.
      std::size_t& n = a == "--hover"   ? Options.Hover
                       : a == "--press" ? Options.Press
                                        : Options.Hint;
      if (!value(text)) return false;
      if (!ParseNumber(text, n))
        return fail(a + " wants a button number from 1, not '" + text + "'");
    } else if (a.size() > 1 && a[0] == '-') {
      // An empty argument and a lone "-" do not count as options and join the plain words.
      // Anything longer that starts with a dash ends here if no branch above took it, so a button
      // text such as "-5" cannot be given.
      return fail("unknown option " + a);
    } else {
      plain.push_back(a);
    }
  }
  // The command is stored before the return for --help because it selects the help text: "check
  // --help" and "--help check" both leave "check" in Command.
  if (!plain.empty()) Options.Command = plain[0];
  if (plain.size() > 1) (Options.Command == "button" ? Options.Text : Options.Folder) = plain[1];
  // Help and version need neither a command nor a folder, so they return before those checks, even
  // with an unknown command. The loop has already run to its end, though, so an unknown option or
  // a missing value fails beside --help too.
  if (Options.Help || Options.Version) return true;
  if (plain.empty()) return fail("no command given");
  if (!KnownCommand(Options.Command)) return fail("unknown command '" + Options.Command + "'");
  const bool button = Options.Command == "button";
  // The command counts as one of the plain words. "button Read me" without quotes makes three of
  // them, passes this test and is refused by the next.
  if (plain.size() < 2) return fail(button ? "no button text given" : "no disc folder given");
  if (plain.size() > 2)
    return fail(button ? "more than one button text given: put a text with blanks in quotes"
                       : "more than one disc folder given");
  // An empty style means that none was chosen and is let through. The names in the error come from
  // ButtonStyles, joined with a comma before each but the first.
  if (!Options.Style.empty() && !IsButtonStyle(Options.Style)) {
    std::string styles;
    for (const std::string& style : ButtonStyles()) styles += (styles.empty() ? "" : ", ") + style;
    return fail("unknown style '" + Options.Style + "': the styles are " + styles, false);
  }
  return true;
}

// Returns a string literal, which lasts as long as the program and must not be freed. An empty or
// unknown command falls through to the general text at the end; ParseOptions can deliver either
// one together with Help.
const char* HelpText(const std::string& Command) {
  if (Command == "check")
    return "usage: discmenu-author check DISC-FOLDER [--exclude PATTERN]... [--json]\n"
           "\n"
           "Reads the disc folder's discmenu.cfg as the menu reads it on every day of the year\n"
           "and reports, as 'file:line: severity: message', what the menu would never read,\n"
           "words and numbers it does not understand, which buttons show and those a gap\n"
           "loses (an empty 'Graphic=' ends the buttons on purpose), names that find no file,\n"
           "pictures and colours that end in the error box (with its text and the days),\n"
           "sounds that play the default chime, actions that fail, install items that name\n"
           "nothing once the disc is out, and the window's size on each distinct day. Notes\n"
           "are facts; errors and warnings are problems. Files that nothing in discmenu.cfg\n"
           "names and that pack would copy are listed as notes, with their total size.\n"
           "\n"
           "  --exclude PATTERN  as pack's: what pack would leave out\n"
           "  --json             the same findings as JSON\n"
           "\n"
           "Exit status: 0 no problems, 1 problems found, 2 the check could not run.\n";
  // ParseOptions does not tie options to commands. It accepts preview's options with any command,
  // does not insist on -o, and lets --hover and --press stand together, so the requirements and
  // choices in these usage lines are not enforced by the parser.
  if (Command == "preview")
    return "usage: discmenu-author preview DISC-FOLDER -o FILE.png [--date M/D]\n"
           "                               [--hover N | --press N] [--hint N] [--sheet] [--json]\n"
           "                               [--locale L] [--scale S]\n"
           "       discmenu-author preview DISC-FOLDER --watch\n"
           "\n"
           "Draws the menu as it shows on a day (default today) to a PNG file, pixel for pixel\n"
           "as the menu draws it. Where the menu would show an error box first, the box is\n"
           "written as a second PNG beside the first, named FILE-error.png.\n"
           "\n"
           "  -o FILE    the PNG file to write (required)\n"
           "  --date M/D the day, such as 12/25\n"
           "  --locale L the user's locale, such as ru_RU.UTF-8 (default: the tool's own):\n"
           "             text that is not UTF-8 shows in the ANSI code page of its language\n"
           "  --hover N  button N under the pointer\n"
           "  --press N  button N pressed\n"
           "  --hint N   the pointer resting on button N, with its tooltip; the PNG grows to\n"
           "             take the tooltip in, transparent outside the two windows\n"
           "  --sheet    one contact sheet instead: every distinct day's menu and every\n"
           "             button at rest, under the pointer and pressed, labelled\n"
           "  --json     the files written and the error box's text as JSON\n"
           "  --scale S  as a desktop at S times 96 dpi shows it (2 for 200%, 1.5 for 150%),\n"
           "             as DISCMENU_SCALE=S shows the menu\n"
           "  --watch    no PNG: opens the real menu on this desktop, and starts it again in\n"
           "             the same place whenever a file of the disc changes, printing check's\n"
           "             findings for each new state; Ctrl+C ends both\n"
           "\n"
           "Exit status: 0 drawn, 1 drawn but the menu shows an error box, 2 not drawn.\n";
  // The style names are written out here and in the text for button, while ParseOptions takes them
  // from ButtonStyles. A change to the styles therefore has to be carried into both texts by hand.
  if (Command == "new")
    return "usage: discmenu-author new NEW-FOLDER --title TEXT [--buttons \"Read "
           "me,Install,Exit\"]\n"
           "                           [--style STYLE] [--json]\n"
           "\n"
           "Writes a working disc into NEW-FOLDER: a discmenu.cfg that shows every key with a\n"
           "comment, a banner with the title, and for each button its three pictures (at rest,\n"
           "under the pointer, pressed) drawn from its text in one style. The last button\n"
           "closes the menu; the others show a message until Open names what they open.\n"
           "\n"
           "  --title TEXT     the window's caption and the banner's text (required)\n"
           "  --buttons LIST   the buttons' texts, separated by commas (default \"Exit\")\n"
           "  --style STYLE    grey (the default), blue or dark\n"
           "\n"
           "NEW-FOLDER must not exist or must be empty.\n"
           "Exit status: 0 written, 2 could not be written.\n";
  if (Command == "button")
    return "usage: discmenu-author button TEXT -o images/NAME [--width W] [--height H]\n"
           "                              [--style STYLE] [--json]\n"
           "\n"
           "Draws the three pictures of one button, in the style of discmenu-author new, as\n"
           "24-bit bitmaps: NAME.bmp (at rest), NAME-over.bmp (under the pointer) and\n"
           "NAME-click.bmp (pressed).\n"
           "\n"
           "  -o NAME        the pictures' name, with its folder (required)\n"
           "  --width W      the width in pixels (default: 160, or what the text needs)\n"
           "  --height H     the height in pixels (default: 32, or what the text needs)\n"
           "  --style STYLE  grey (the default), blue or dark\n"
           "\n"
           "Exit status: 0 written, 2 not written (a text that does not fit the size asked\n"
           "for is refused with the size it needs).\n";
  if (Command == "simulate")
    return "usage: discmenu-author simulate DISC-FOLDER [--date M/D] [--json]\n"
           "\n"
           "Prints, for every distinct day (or the one given) and every button, what entering,\n"
           "leaving and clicking it would do: the sounds (file and length, or the default\n"
           "chime), the action and its fallback with what would open them on this desktop and\n"
           "on Windows (and why an application cannot start here), the message box's text,\n"
           "and the DDE texts an install sends to Program Manager, with whether progman\n"
           "accepts them. The days of most days are printed whole, every other day only where\n"
           "it differs. Nothing is opened, played or installed.\n"
           "\n"
           "Exit status: 0 no problems, 1 an action would fail with nothing after it, 2 could\n"
           "not run.\n";
  // The smallest stick size printed here is not a limit of the parser, which takes a --size from 1
  // to 100000: "--size 10" gets through ParseOptions.
  if (Command == "pack")
    return "usage: discmenu-author pack DISC-FOLDER [-o NEW-FOLDER] [--iso FILE.iso]\n"
           "                            [--usb-image FILE.img [--size MB]] [--label NAME]\n"
           "                            [--exclude PATTERN]... [--force] [--json]\n"
           "                            [--program FILE [--known-machine]]\n"
           "                            [--windows-program FILE | --linux-only]\n"
           "\n"
           "Runs check, then makes a ready disc of the disc folder's files, the menu program\n"
           "discmenu with its licences (licenses/discmenu/), the freedesktop autostart file\n"
           "autorun.sh that starts it when the disc is mounted, and, where the Windows program\n"
           "is found, discmenu.exe and an autorun.inf naming it (open=, icon=, label= from\n"
           "Title). Errors found by check stop it; warnings do not. It prints one line for\n"
           "each program it put on the disc: its size, version and the systems it is for.\n"
           "\n"
           "  -o NEW-FOLDER         write the disc as a folder; it must not exist or be empty\n"
           "  --iso FILE.iso        write an ISO 9660 image with Rock Ridge and Joliet, to burn\n"
           "  --usb-image FILE.img  write a FAT32 file system image, to write onto a stick\n"
           "  --size MB             the stick image's size (default: large enough, at least 34)\n"
           "  --label NAME          the images' volume label (default: Title), cut and converted\n"
           "                        to what each file system allows\n"
           "  --exclude PATTERN     leave out what matches the shell pattern: a path in the disc\n"
           "                        folder (src/*.psd), or without '/' a name anywhere (*.xcf);\n"
           "                        may be given more than once\n"
           "  --force               write into NEW-FOLDER, or replace an image, all the same\n"
           "  --program FILE        the Linux menu program to put on the disc\n"
           "  --known-machine       take a Linux program that needs more than the portable one\n"
           "                        (a newer C library, other shared libraries), for a disc\n"
           "                        meant for one known machine\n"
           "  --windows-program FILE  the Windows menu program\n"
           "  --linux-only          a disc for Linux alone: no discmenu.exe, no autorun.inf\n"
           "  --json                check's problems, the programs and the files written as JSON\n"
           "\n"
           "Without --program, the programs are those installed with discmenu-author, else\n"
           "those of make dist (dist/discmenu-linux-x86_64/) and of the Windows build.\n"
           "Images are written beside their name and renamed into place when whole.\n"
           "\n"
           "Exit status: 0 packed, 1 check found errors (nothing written), 2 could not run.\n";
  return "usage: discmenu-author COMMAND DISC-FOLDER [options]\n"
         "       discmenu-author button TEXT -o NAME [options]\n"
         "\n"
         "The disc author's tool for discmenu, reading a disc folder as the menu would:\n"
         "\n"
         "  check      report every mistake in discmenu.cfg and the files it names\n"
         "  preview    draw the menu of any day to a PNG file\n"
         "  simulate   say what every button would do, on every distinct day\n"
         "  pack       make the ready disc for Linux and Windows: a folder, an ISO image or\n"
         "             a stick image\n"
         "  new        write a new working disc folder, pictures and all\n"
         "  button     draw the three pictures of one more button\n"
         "\n"
         "'discmenu-author COMMAND --help' tells more of each; --version tells the version.\n"
         "Exit status: 0 nothing wrong, 1 problems found, 2 could not run.\n";
}
