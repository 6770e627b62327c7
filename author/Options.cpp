#include "author/Options.h"

#include <cstdlib>
#include <vector>

namespace {

bool ParseDay(const std::string& Text, TDay& Day) {
  const std::size_t slash = Text.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == Text.size()) return false;
  char* end = nullptr;
  const long month = std::strtol(Text.c_str(), &end, 10);
  if (end != Text.c_str() + slash) return false;
  const long day = std::strtol(Text.c_str() + slash + 1, &end, 10);
  if (*end != '\0' || !IsDayOfTheYear(static_cast<int>(month), static_cast<int>(day))) return false;
  Day = {static_cast<int>(month), static_cast<int>(day)};
  return true;
}

bool ParseNumber(const std::string& Text, std::size_t& Number) {
  char* end = nullptr;
  const long value = std::strtol(Text.c_str(), &end, 10);
  if (Text.empty() || *end != '\0' || value < 1 || value > 100000) return false;
  Number = static_cast<std::size_t>(value);
  return true;
}

bool KnownCommand(const std::string& Command) {
  return Command == "check" || Command == "preview" || Command == "simulate" || Command == "pack";
}

}  // namespace

bool ParseOptions(int argc, char** argv, TOptions& Options, std::string& Error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> plain;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        Error = a + " needs a value";
        return false;
      }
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
      Options.Exclude.push_back(text);
    } else if (a == "--size") {
      if (!value(text)) return false;
      if (!ParseNumber(text, Options.SizeMB)) {
        Error = "--size wants the stick image's size in MB, not '" + text + "'";
        return false;
      }
    } else if (a == "--sheet") {
      Options.Sheet = true;
    } else if (a == "-o" || a == "--output") {
      if (!value(Options.Output)) return false;
    } else if (a == "--program") {
      if (!value(Options.Program)) return false;
    } else if (a == "--windows-program") {
      if (!value(Options.WindowsProgram)) return false;
    } else if (a == "--date") {
      TDay day;
      if (!value(text)) return false;
      if (!ParseDay(text, day)) {
        Error = "--date wants a day of the year as month/day, such as 12/25, not '" + text + "'";
        return false;
      }
      Options.Date = day;
    } else if (a == "--hover" || a == "--press" || a == "--hint") {
      std::size_t& n = a == "--hover"   ? Options.Hover
                       : a == "--press" ? Options.Press
                                        : Options.Hint;
      if (!value(text)) return false;
      if (!ParseNumber(text, n)) {
        Error = a + " wants a button number from 1, not '" + text + "'";
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      Error = "unknown option " + a;
      return false;
    } else {
      plain.push_back(a);
    }
  }
  if (!plain.empty()) Options.Command = plain[0];
  if (plain.size() > 1) Options.Folder = plain[1];
  if (Options.Help || Options.Version) return true;
  if (plain.empty()) {
    Error = "no command given";
    return false;
  }
  if (!KnownCommand(Options.Command)) {
    Error = "unknown command '" + Options.Command + "'";
    return false;
  }
  if (plain.size() != 2) {
    Error = plain.size() < 2 ? "no disc folder given" : "more than one disc folder given";
    return false;
  }
  return true;
}

const char* HelpText(const std::string& Command) {
  if (Command == "check")
    return "usage: discmenu-author check DISC-FOLDER [--exclude PATTERN]... [--json]\n"
           "\n"
           "Reads the disc folder's discmenu.cfg as the menu reads it on every day of the year\n"
           "and reports, as 'file:line: severity: message', what the menu would never read,\n"
           "which buttons show, names that find no file, pictures and colours that end in the\n"
           "error box (with its text and the days), sounds that play the default chime,\n"
           "actions that fail, and the window's size on each distinct day. Notes are facts;\n"
           "errors and warnings are problems. Files that nothing in discmenu.cfg names and\n"
           "that pack would copy are listed as notes, with their total size.\n"
           "\n"
           "  --exclude PATTERN  as pack's: what pack would leave out\n"
           "  --json             the same findings as JSON\n"
           "\n"
           "Exit status: 0 no problems, 1 problems found, 2 the check could not run.\n";
  if (Command == "preview")
    return "usage: discmenu-author preview DISC-FOLDER -o FILE.png [--date M/D]\n"
           "                               [--hover N | --press N] [--hint N] [--sheet] [--json]\n"
           "\n"
           "Draws the menu as it shows on a day (default today) to a PNG file, pixel for pixel\n"
           "as the menu draws it. Where the menu would show an error box first, the box is\n"
           "written as a second PNG beside the first, named FILE-error.png.\n"
           "\n"
           "  -o FILE    the PNG file to write (required)\n"
           "  --date M/D the day, such as 12/25\n"
           "  --hover N  button N under the pointer\n"
           "  --press N  button N pressed\n"
           "  --hint N   the pointer resting on button N, with its tooltip; the PNG grows to\n"
           "             take the tooltip in, transparent outside the two windows\n"
           "  --sheet    one contact sheet instead: every distinct day's menu and every\n"
           "             button at rest, under the pointer and pressed, labelled\n"
           "  --json     the files written and the error box's text as JSON\n"
           "\n"
           "Exit status: 0 drawn, 1 drawn but the menu shows an error box, 2 not drawn.\n";
  if (Command == "simulate")
    return "usage: discmenu-author simulate DISC-FOLDER [--date M/D] [--json]\n"
           "\n"
           "Prints, for every distinct day (or the one given) and every button, what entering,\n"
           "leaving and clicking it would do: the sounds (file and length, or the default\n"
           "chime), the action and its fallback with what would open them on this desktop and\n"
           "on Windows, the message box's text, and the DDE texts an install sends to Program\n"
           "Manager. Nothing is opened, played or installed.\n"
           "\n"
           "Exit status: 0 no problems, 1 an action would fail with nothing after it, 2 could\n"
           "not run.\n";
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
         "\n"
         "The disc author's tool for discmenu, reading a disc folder as the menu would:\n"
         "\n"
         "  check      report every mistake in discmenu.cfg and the files it names\n"
         "  preview    draw the menu of any day to a PNG file\n"
         "  simulate   say what every button would do, on every distinct day\n"
         "  pack       make a ready disc folder for Linux and Windows\n"
         "\n"
         "'discmenu-author COMMAND --help' tells more of each; --version tells the version.\n"
         "Exit status: 0 nothing wrong, 1 problems found, 2 could not run.\n";
}
