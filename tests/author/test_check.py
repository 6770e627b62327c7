"""check on small broken discs, one fault each: exactly that fault, at its line; the demo
disc clean; bad input survived and reported; nothing written."""

import json
import os
import random
import unittest

from testkit.discs import DEMO, Disc, bmp, check, emf, problems, run, wav

SETTINGS = "[Settings]\nTitle=Test\n"
BUTTON1 = "[Button1]\nGraphic=b1.bmp\nOpen=#Close\n"
PICTURES = [("b1.bmp", bmp(40, 20)), ("b2.bmp", bmp(40, 20))]

# (name, configuration, extra files, line, severity, words the message holds)
CASES = [
    ("a misspelt key, with the nearest known one",
     SETTINGS + "Banner Grahpic=b1.bmp\n" + BUTTON1, [], 3, "warning",
     "unknown key 'Banner Grahpic': the menu never reads it; did you mean 'Banner Graphic'?"),
    ("a date that cannot be", SETTINGS + "Title (2/30)=Feb\n" + BUTTON1, [], 3, "error",
     "there is no day 2/30"),
    ("a month that cannot be", SETTINGS + "Title (13/1)=x\n" + BUTTON1, [], 3, "error",
     "there is no day 13/1"),
    ("a date with leading zeros", SETTINGS + "Title (02/14)=Love\n" + BUTTON1, [], 3, "warning",
     "the menu looks for 'Title (2/14)'"),
    ("a date without the blank", SETTINGS + "Title(2/14)=Love\n" + BUTTON1, [], 3, "warning",
     "the menu looks for 'Title (2/14)'"),
    ("a date in another form", SETTINGS + "Title (14.2.)=Love\n" + BUTTON1, [], 3, "warning",
     "not a dated key the menu looks up"),
    ("a section nothing reaches", SETTINGS + BUTTON1 + "[Extras]\nGroup=x\n", [], 6, "warning",
     "[Extras] is reached by no button and no #Install action"),
    ("a key given twice", SETTINGS + "Title=Again\n" + BUTTON1, [], 3, "warning",
     "reads the one on line 2 and ignores this one"),
    ("a section given twice", SETTINGS + BUTTON1 + "[settings]\nBorder=On\n", [], 6, "warning",
     "[settings] appears again: the menu reads only the one on line 1"),
    ("a button after a gap", SETTINGS + BUTTON1 + "[Button3]\nGraphic=b2.bmp\n", [], 6, "error",
     "[Button3] would show, but never does: the buttons end at [Button2], as there is no "
     "section [Button2]"),
    ("a button after a gap that would not show either",
     SETTINGS + BUTTON1 + "[Button3]\nGraphic=gone.bmp\n", [], 6, "warning",
     "[Button3] never shows: the buttons end at [Button2]"),
    ("a misspelt picture ends the column before buttons that would show",
     SETTINGS + BUTTON1 + "[Button2]\nGraphic=b2.bmp\n[Button3]\nGraphic=b3.bmp\n"
     "[Button4]\nGraphic=b2.bmp\n[Button5]\nGraphic=b1.bmp\n", [], None, "error",
     "the buttons end here, at [Button3]: its Graphic names no file; 2 buttons show: [Button1] to "
     "[Button2], and [Button4] to [Button5] after it never show"),
    ("a button's picture that names a folder ends the column",
     SETTINGS + BUTTON1 + "[Button2]\nGraphic=dir.bmp\n[Button3]\nGraphic=b2.bmp\n",
     [("dir.bmp/inside.bmp", bmp(4, 4))], None, "error",
     "[Button3] would show, but never does: the buttons end at [Button2] (line 7), as its "
     "Graphic names a folder, not a file"),
    ("a pressed picture that names a folder",
     SETTINGS + "[Button1]\nGraphic=b1.bmp\nGraphicClick=images\\dir.bmp\nOpen=#Close\n",
     [("images/dir.bmp/inside.bmp", bmp(4, 4))], 5, "warning",
     "'images\\dir.bmp' (GraphicClick) names a folder, not a file: the menu skips the picture "
     "without a message"),
    ("a sound that names a folder", SETTINGS + "Sound Start=sounds\n" + BUTTON1,
     [("sounds/start.wav", wav())], 3, "warning",
     "'sounds' (Sound Start) names a folder, not a file: the default chime plays instead"),
    ("a frame word the menu does not know", SETTINGS + "Border=Yes\n" + BUTTON1, [], 3, "warning",
     "'Yes' (Border) is not one of the words On or Off: the menu draws no frame line; did you "
     "mean 'On'?"),
    ("a misspelt bevel", SETTINGS + "OutsideBevel=Rased\n" + BUTTON1, [], 3, "warning",
     "'Rased' (OutsideBevel) is not one of the words Raised, Lowered or None: the menu draws no "
     "outer bevel; did you mean 'Raised'?"),
    ("a misspelt bevel on one day", SETTINGS + "InsideBevel (12/25)=lowerd\n" + BUTTON1, [], 3,
     "warning", "the menu draws no inner bevel on that day; did you mean 'Lowered'?"),
    ("a frame word on a day that cannot be: only the day is reported",
     SETTINGS + "Border (13/1)=yes\n" + BUTTON1, [], 3, "error", "there is no day 13/1"),
    ("a width that is no number", SETTINGS + "BevelWidth=3px\n" + BUTTON1, [], 3, "warning",
     "'3px' (BevelWidth) is no number the menu reads: it takes the default, 1; did you mean '3'?"),
    ("a dated width that is no number", SETTINGS + "BorderWidth (1/1)=two\n" + BUTTON1, [], 3,
     "warning", "it takes the plain BorderWidth on that day"),
    ("a dated key without its closing parenthesis", SETTINGS + "Title (12/25=Xmas\n" + BUTTON1, [],
     3, "warning", "a dated key ends in ')': did you mean 'Title (12/25)'?"),
    ("a picture that names no file", SETTINGS + "Graphic=logo.bmp\n" + BUTTON1, [], 3, "warning",
     "'logo.bmp' (Graphic) names no file: the menu leaves the picture out"),
    ("a picture that cannot be loaded", SETTINGS + "Graphic=bad.bmp\n" + BUTTON1,
     [("bad.bmp", b"BM" + b"\0" * 20)], 3, "error",
     "the menu shows the error box \"Bitmap image is not valid.\""),
    ("a picture of no known kind", SETTINGS + "Graphic=logo.png\n" + BUTTON1,
     [("logo.png", b"\x89PNG")], 3, "error",
     "the menu shows the error box \"Unknown picture file extension (.png)\""),
    ("a colour that is not hexadecimal", SETTINGS + "Color=$GG0000\n" + BUTTON1, [], 3, "error",
     "the colour '$GG0000' is not hexadecimal: the menu shows the error box "
     "\"'$00GG0000' is not a valid integer value.\""),
    ("a bad colour on one day only", SETTINGS + "Color (12/25)=red\n" + BUTTON1, [], 3, "error",
     "(on 12/25)"),
    ("a sound that is no wave file", SETTINGS + "Sound Start=start.wav\n" + BUTTON1,
     [("start.wav", b"not a wave at all")], 3, "warning",
     "is no wave file the menu can play: the default chime plays instead"),
    ("an install section that is missing",
     SETTINGS + "[Button1]\nGraphic=b1.bmp\nOpen=#Install Setup\n", [], 5, "error",
     "#Install names [Setup], which is not in discmenu.cfg"),
    ("an install section without its file",
     SETTINGS + "[Button1]\nGraphic=b1.bmp\nOpen=#Install Setup\n[Setup]\nGroup=G\nTitle=T\n",
     [], 5, "error", "[Setup] gives no File"),
    ("an unknown command", SETTINGS + "[Button1]\nGraphic=b1.bmp\nOpen=#Run setup\n", [], 5,
     "error", "unknown command '#Run': the click does nothing"),
    ("a Windows program without a fallback",
     SETTINGS + "[Button1]\nGraphic=b1.bmp\nOpen=setup.exe\n", [("setup.exe", b"MZ")], 5,
     "warning", "a Windows program: on Linux it opens only where Wine is installed"),
    ("a Linux program without a fallback",
     SETTINGS + "[Button1]\nGraphic=b1.bmp\nOpen=setup.sh\n", [("setup.sh", b"#!/bin/sh\n")], 5,
     "warning", "a Linux program, which does not open on Windows"),
    ("a window wider than common screens",
     SETTINGS + "[Button1]\nGraphic=wide.bmp\nOpen=#Close\n", [("wide.bmp", bmp(1400, 4))],
     None, "warning", "the window is 1400 by 4 pixels, larger than common screens"),
    ("a window that fits common screens only at its own size",
     SETTINGS + "[Button1]\nGraphic=wide.bmp\nOpen=#Close\n", [("wide.bmp", bmp(1300, 4))],
     None, "warning", "at 200%, twice its size, the window is "),
    ("a window beyond what window systems make",
     SETTINGS + "BevelWidth=9000\nOutsideBevel=Raised\n" + BUTTON1, [], None, "error",
     "more than the 16384 a window can have"),
    ("an EMF recorded for a printer", SETTINGS + "Graphic=logo.emf\n" + BUTTON1,
     [("logo.emf", emf(5080, 12000, 254))], None, "warning",
     "'logo.emf' shows at 2400 by 2400 pixels, about 12.5 times its drawing's 192 by 192, as it "
     "records a 1200 dpi device, not a screen: scale the drawing by 0.0800 before exporting"),
    ("a name longer than the menu's paths",
     SETTINGS + "Sound Start=" + "s" * 300 + ".wav\n" + BUTTON1, [], 3, "warning",
     "characters long: with the disc's folder before it the menu cuts it to 255"),
]


class BrokenDiscs(unittest.TestCase):
    def test_each_fault_is_found_at_its_line_and_nothing_else(self):
        for name, config, files, line, severity, words in CASES:
            with self.subTest(name):
                disc = Disc(config, PICTURES + files)
                self.addCleanup(disc.remove)
                if name.startswith("a Linux program"):
                    os.chmod(os.path.join(disc.folder, "setup.sh"), 0o755)
                status, findings = check(disc.folder)
                found = problems(findings)
                self.assertEqual(status, 1, findings)
                self.assertTrue(any(words in f["message"] for f in found), found)
                for f in found:
                    self.assertEqual(f["line"] if line is not None else None, line, found)
                    if words in f["message"]:
                        self.assertEqual(f["severity"], severity)
                if line is None:
                    continue
                # Each fault is one finding, unless a long name also names no file.
                self.assertEqual(len({f["message"] for f in found}), 1 + ("long" in name), found)

    def test_the_demo_disc_has_no_problems(self):
        status, findings = check(DEMO)
        self.assertEqual(status, 0, problems(findings))
        messages = [f["message"] for f in findings]
        self.assertIn("6 buttons show: [Button1] to [Button6]", messages)
        self.assertIn("the window is 526 by 314 pixels", messages)

    def test_the_words_numbers_and_gaps_the_menu_understands_are_no_problem(self):
        config = (SETTINGS + "Border=off\nOutsideBevel=raised\nInsideBevel=None\nBevelWidth=0x3\n"
                  "BorderWidth= +2\nBorder (12/25)=\n" + BUTTON1 + "Hint=Caf\xe9\n" +
                  "[Button2]\nGraphic=\n[Button3]\nGraphic=b2.bmp\n")
        disc = Disc(config, PICTURES)
        self.addCleanup(disc.remove)
        status, findings = check(disc.folder)
        self.assertEqual((status, problems(findings)), (0, []))
        # A gap made on purpose, with an empty Graphic, is a note.
        self.assertIn("[Button3] never shows: the buttons end at [Button2] (line 14), as [Button2] "
                      "has no Graphic, on purpose", [f["message"] for f in findings])

    def test_plain_lines_name_the_file_and_line(self):
        disc = Disc(SETTINGS + "Tilte=x\n" + BUTTON1, PICTURES)
        self.addCleanup(disc.remove)
        status, out, _ = run("check", disc.folder)
        self.assertEqual(status, 1)
        self.assertIn("discmenu.cfg:3: warning: unknown key 'Tilte': the menu never reads it; "
                      "did you mean 'Title'?\n", out)

    def test_the_configuration_is_named_as_it_is_on_the_disc(self):
        disc = Disc(None, PICTURES)
        self.addCleanup(disc.remove)
        disc.write("DISCMENU.CFG", SETTINGS + "Tilte=x\n" + BUTTON1)
        _, findings = check(disc.folder)
        named = [f for f in findings if "nothing in discmenu.cfg names" not in f["message"]]
        self.assertEqual({f["file"] for f in named}, {"DISCMENU.CFG"})

    def test_a_name_that_finds_its_file_only_without_regard_to_case_is_a_note(self):
        disc = Disc(SETTINGS + "Graphic=IMAGES\\LOGO.BMP\n" + BUTTON1,
                    PICTURES + [("images/logo.bmp", bmp(10, 10))])
        self.addCleanup(disc.remove)
        status, findings = check(disc.folder)
        self.assertEqual(status, 0, findings)
        self.assertTrue(any(f["line"] == 3 and f["severity"] == "note" and
                            "only without regard to case" in f["message"] for f in findings))

    def test_a_leap_day_is_a_day_of_the_year(self):
        disc = Disc(SETTINGS + "Title (2/29)=Leap\n" + BUTTON1, PICTURES)
        self.addCleanup(disc.remove)
        status, findings = check(disc.folder)
        self.assertEqual(status, 0, findings)
        self.assertIn({"file": "discmenu.cfg", "line": 3, "severity": "note",
                       "message": "'Title (2/29)' is read only in leap years"}, findings)

    def test_a_folder_without_configuration_opens_an_empty_window(self):
        disc = Disc(None)
        self.addCleanup(disc.remove)
        status, findings = check(disc.folder)
        self.assertEqual(status, 1)
        self.assertIn("the menu opens as an empty 1 by 1 window", findings[0]["message"])

    def test_a_menu_program_without_its_execute_bit(self):
        disc = Disc(SETTINGS + BUTTON1, PICTURES + [("discmenu", b"\x7fELF")])
        self.addCleanup(disc.remove)
        os.chmod(os.path.join(disc.folder, "discmenu"), 0o644)
        status, findings = check(disc.folder)
        self.assertEqual(status, 1)
        self.assertEqual([(f["file"], f["severity"]) for f in problems(findings)],
                         [("discmenu", "error")])

    def test_an_action_naming_a_program_without_its_execute_bit(self):
        disc = Disc(SETTINGS + "[Button1]\nGraphic=b1.bmp\nOpen=run.sh\nOpenAlt=#Close\n",
                    PICTURES + [("run.sh", b"#!/bin/sh\n")])
        self.addCleanup(disc.remove)
        _, findings = check(disc.folder)
        self.assertEqual([(f["line"], "without execute permission" in f["message"])
                          for f in problems(findings)], [(5, True)])

    def test_it_cannot_run_on_what_is_no_folder(self):
        status, _, err = run("check", "/nonexistent/disc")
        self.assertEqual(status, 2)
        self.assertIn("is no folder", err)


class CommandLine(unittest.TestCase):
    def test_each_command_has_its_help(self):
        for command in ("check", "preview", "simulate", "pack"):
            with self.subTest(command):
                status, out, _ = run(command, "--help")
                self.assertEqual(status, 0)
                self.assertTrue(out.startswith(f"usage: discmenu-author {command} DISC-FOLDER"), out)
        status, out, _ = run("--help")
        self.assertEqual(status, 0)
        self.assertIn("check", out)

    def test_what_it_cannot_run_ends_with_status_2(self):
        for args in ((), ("burn", DEMO), ("check",), ("check", DEMO, DEMO), ("check", DEMO, "-x"),
                     ("preview", DEMO), ("preview", DEMO, "-o", "/tmp/x.png", "--date", "2/30"),
                     ("preview", DEMO, "-o", "/tmp/x.png", "--hover", "7"),
                     ("pack", DEMO)):
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual(status, 2, out)
                self.assertTrue(err.startswith("discmenu-author: "), err)

    def test_a_day_that_cannot_be_is_named_without_the_usage(self):
        status, _, err = run("preview", DEMO, "-o", "/tmp/x.png", "--date", "2/30")
        self.assertEqual((status, err), (2, "discmenu-author: --date 2/30: there is no such day "
                                            "(month first, then day)\n"))

    def test_json_asked_for_gets_its_errors_as_json(self):
        for args in (("check", "/nonexistent/disc"), ("simulate", DEMO, "--date", "13/1"),
                     ("preview", DEMO, "--hover", "7", "-o", "/tmp/x.png")):
            with self.subTest(args=args):
                status, out, _ = run(*args, "--json")
                self.assertEqual(status, 2)
                self.assertEqual(list(json.loads(out)), ["error"])


class BadInput(unittest.TestCase):
    def survive(self, disc):
        before = disc.snapshot()
        status, findings = check(disc.folder)
        self.assertEqual(disc.snapshot(), before, "check wrote into the disc folder")
        return status, findings

    def test_a_binary_configuration(self):
        noise = random.Random(14).randbytes(256 * 1024)
        disc = Disc(noise, PICTURES)
        self.addCleanup(disc.remove)
        self.survive(disc)

    def test_a_huge_configuration_is_read_as_far_as_the_menu_reads_it(self):
        # 4 MB: the menu reads it to its end, as Windows does.
        lines = "".join(f"Key{i}=value {i}\n" for i in range(200000))
        disc = Disc(SETTINGS + BUTTON1 + "[Button2]\n" + lines, PICTURES)
        self.addCleanup(disc.remove)
        status, findings = self.survive(disc)
        self.assertEqual(status, 1)
        self.assertTrue(any(f["line"] > 200000 for f in findings))

    def test_hostile_pictures_end_in_the_error_box_not_a_crash(self):
        corpus = os.path.join(os.path.dirname(__file__), "..", "graphics", "data")
        names = sorted(os.listdir(corpus))
        config = SETTINGS + "".join(
            f"[Button{n}]\nGraphic=b1.bmp\nGraphicOver={name}\n" for n, name in enumerate(names, 1))
        disc = Disc(config, PICTURES)
        self.addCleanup(disc.remove)
        for name in names:
            with open(os.path.join(corpus, name), "rb") as f:
                disc.write(name, f.read())
        status, findings = self.survive(disc)
        self.assertIn(status, (0, 1))

    def test_a_picture_that_cannot_be_opened_is_named_by_its_whole_path_as_the_menu_does(self):
        disc = Disc(SETTINGS + "Graphic=logo.bmp\n" + BUTTON1, PICTURES)
        self.addCleanup(disc.remove)
        os.mkfifo(os.path.join(disc.folder, "logo.bmp"))
        _, findings = check(disc.folder)
        path = os.path.join(os.path.realpath(disc.folder), "logo.bmp")
        self.assertIn(f'the menu shows the error box "Cannot open file {path}."',
                      problems(findings)[0]["message"])

    def test_a_window_too_large_to_preview_is_refused_not_drawn(self):
        disc = Disc(SETTINGS + "BevelWidth=9000\nOutsideBevel=Raised\n", PICTURES)
        self.addCleanup(disc.remove)
        png = os.path.join(disc.root, "menu.png")
        status, _, err = run("preview", disc.folder, "-o", png)
        self.assertEqual(status, 2)
        self.assertIn("the window would be 18000 by 18000 pixels", err)
        self.assertFalse(os.path.exists(png))

    @unittest.skipIf(os.geteuid() == 0, "root reads every file")
    def test_an_unreadable_configuration(self):
        disc = Disc(SETTINGS + BUTTON1, PICTURES)
        self.addCleanup(disc.remove)
        os.chmod(os.path.join(disc.folder, "discmenu.cfg"), 0)
        status, findings = check(disc.folder)
        self.assertEqual(status, 1)
        self.assertIn("discmenu.cfg cannot be read", findings[0]["message"])


if __name__ == "__main__":
    unittest.main()
