"""simulate on the demo disc, against what the real program does on a virtual X server in
throwaway desktop folders: the sounds it plays, the document and folder it hands the
desktop's handler, the message boxes, the failed install and the close."""

import json
import math
import os
import shutil
import time
import unittest
import wave

from Xlib import X, error

from testkit.discs import DEMO, SOURCE, bmp, button_centres, check, problems, run, wav
from testkit.harness import DesktopFolders, Disc, ScreenTestCase, start_menu

PROGRAM = os.environ["DISCMENU_PROGRAM"]
WAIT = 10


class SimulateMatchesTheProgram(ScreenTestCase):
    def setUp(self):
        self.disc = Disc(PROGRAM)
        self.addCleanup(self.disc.remove)
        shutil.copytree(DEMO, self.disc.folder, dirs_exist_ok=True)
        self.desktop = DesktopFolders(self.disc.root)
        self.env = dict(os.environ, **self.desktop.environment())
        status, out, err = run("simulate", self.disc.folder, "--json", "--date", "6/1",
                               env=self.env)
        self.assertEqual(status, 0, err)
        (day,) = json.loads(out)["days"]
        self.buttons = day["buttons"]
        self.day = day
        self.centres = button_centres(self.disc.folder)

    def start(self):
        self.xdotool("mousemove", 0, 0)
        menu = start_menu(self.disc, self.screen, extra_env=self.desktop.environment())
        self.addCleanup(menu.kill)
        window = menu.window()
        self.left, self.top, _, _ = menu.geometry(window)
        return menu, window

    def point_at(self, number):
        x, y = self.centres[number - 1]
        self.xdotool("mousemove", self.left + x, self.top + y)

    def click(self, number):
        self.point_at(number)
        time.sleep(0.2)
        clicked = time.time()
        self.xdotool("click", 1)
        return clicked

    def opening(self, sound):
        """The first samples of a sound simulate names, once its length is checked."""
        with wave.open(os.path.join(self.disc.folder, sound["file"])) as w:
            frames, rate = w.getnframes(), w.getframerate()
            samples = w.readframes(frames)
        self.assertEqual(sound["ms"], math.ceil(frames * 1000 / rate), sound["file"])
        return samples[:2000]

    def wait_for_sound(self, opening, name):
        deadline = time.monotonic() + WAIT
        while opening not in self.disc.played():
            if time.monotonic() > deadline:
                self.fail(f"{name} did not play")
            time.sleep(0.05)

    def wait_for_window(self, menu, caption):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            for window in self.screen.connection.screen().root.query_tree().children:
                if window.get_attributes().map_state and menu.caption(window) == caption:
                    return window
            time.sleep(0.05)
        self.fail(f"no window captioned {caption!r}")

    def wait_for_gone(self, box):
        """Until the box has closed: the next click is then the menu's, not the box's."""
        deadline = time.monotonic() + WAIT
        while self.is_mapped(box):
            if time.monotonic() > deadline:
                self.fail("the box stayed open after Return")
            time.sleep(0.05)

    @staticmethod
    def is_mapped(window):
        try:
            return window.get_attributes().map_state != X.IsUnmapped
        except error.BadWindow:  # destroyed
            return False

    def test_the_documents_and_folders_it_names_are_what_the_desktop_is_handed(self):
        readme, extras = self.buttons[0], self.buttons[1]
        self.assertEqual((readme["open"]["kind"], readme["open"]["file"]), ("open", "docs/readme.txt"))
        self.assertEqual((extras["open"]["kind"], extras["open"]["file_kind"]), ("open", "folder"))
        for b in (readme, extras):
            self.assertIn("recorder.desktop", b["open"]["linux"])
            self.assertFalse(b["open"]["may_fail"])
        menu, _ = self.start()
        clicked = self.click(1)
        runs = self.desktop.wait_for_runs(1)
        self.assertEqual(runs[0][1], os.path.join(self.disc.folder, readme["open"]["file"]))
        # The click sound plays to its end first, for as long as simulate says.
        self.assertGreaterEqual(runs[0][0] - clicked, readme["click"]["ms"] / 1000 - 0.05)
        self.click(2)
        runs = self.desktop.wait_for_runs(2)
        self.assertEqual(os.path.realpath(runs[1][1]), os.path.join(self.disc.folder, "extras"))

    def test_the_message_boxes_the_failed_install_and_the_missing_setup_show(self):
        about, install, setup = self.buttons[2], self.buttons[3], self.buttons[4]
        self.assertEqual(about["open"]["kind"], "message")
        self.assertEqual(install["open"]["dde"], ['[CreateGroup("discmenu demo")]',
                                                  '[AddItem("xdg-open https://example.invalid/",'
                                                  '"discmenu demo disc")]'])
        for b in (install, setup):
            self.assertTrue(b["open_alt_runs"])
            self.assertEqual(b["open_alt"]["kind"], "message")
        menu, _ = self.start()
        for number in (3, 4, 5):
            with self.subTest(button=number):
                self.click(number)
                box = self.wait_for_window(menu, "Message")
                self.xdotool("key", "Return")
                self.wait_for_gone(box)
        self.assertIsNone(menu.process.poll())

    def test_the_sounds_it_names_play_and_close_ends_the_menu(self):
        exit_button = self.buttons[5]
        self.assertEqual(exit_button["open"]["kind"], "close")
        self.assertEqual(exit_button["enter"]["file"], "sounds/hover.wav")
        start, enter, end = (self.opening(sound) for sound in (
            self.day["start"], exit_button["enter"], self.day["end"]))
        menu, _ = self.start()
        # Each sound ends the one playing: the pointer comes once the opening sound has been
        # heard, and clicks once the entering one has.
        self.wait_for_sound(start, "the opening sound")
        self.point_at(6)
        self.wait_for_sound(enter, "the entering sound")
        self.xdotool("click", 1)
        self.assertEqual(menu.wait(), 0)
        self.assertTrue(end in self.disc.played(), "the closing sound did not play")


HANDLERS_CONFIG = """[Settings]
Title=Handlers
[Button1]
Graphic=b.bmp
Open=notes.txt
OpenAlt=#MessageBox alt
[Button2]
Graphic=b.bmp
Open=page.html
OpenAlt=#MessageBox alt
[Button3]
Graphic=b.bmp
Open=paper.pdf
OpenAlt=#MessageBox alt
"""


class SimulateKnowsWhichHandlersStart(ScreenTestCase):
    """Documents whose applications start and whose do not: one the recorder opens, one of a
    terminal application, one whose application's program is missing."""

    def setUp(self):
        self.disc = Disc(PROGRAM, HANDLERS_CONFIG)
        self.addCleanup(self.disc.remove)
        self.disc.write("b.bmp", bmp(60, 30, (40, 90, 200)))
        for name, content in (("notes.txt", "notes\n"), ("page.html", "<html></html>\n"),
                              ("paper.pdf", "%PDF-1.4\n")):
            self.disc.write(name, content)
        self.desktop = DesktopFolders(self.disc.root, types=("text/plain",))
        applications = os.path.join(self.desktop.data, "applications")
        handler = os.path.join(self.desktop.root, "handler")
        with open(os.path.join(applications, "term.desktop"), "w") as out:
            out.write("[Desktop Entry]\nType=Application\nName=Terminal viewer\n"
                      f"Exec={handler} %f\nTerminal=true\nMimeType=text/html;\n")
        with open(os.path.join(applications, "gone.desktop"), "w") as out:
            out.write("[Desktop Entry]\nType=Application\nName=Gone viewer\n"
                      "Exec=/nonexistent/viewer %f\nMimeType=application/pdf;\n")
        with open(os.path.join(self.desktop.config, "mimeapps.list"), "a") as out:
            out.write("text/html=term.desktop\napplication/pdf=gone.desktop\n")
        # A PATH of the test's own: the handler's date, and a terminal emulator only when the
        # test puts one there.
        self.bin = os.path.join(self.disc.root, "bin")
        os.mkdir(self.bin)
        os.symlink(shutil.which("date"), os.path.join(self.bin, "date"))
        self.env = dict(self.desktop.environment(), PATH=self.bin)

    def add_terminal(self):
        """A terminal emulator as GIO starts one: "xterm -e PROGRAM ARGUMENTS"."""
        terminal = os.path.join(self.bin, "xterm")
        with open(terminal, "w") as out:
            out.write('#!/bin/sh\nshift\nexec "$@"\n')
        os.chmod(terminal, 0o755)

    def simulated(self):
        status, out, err = run("simulate", self.disc.folder, "--json",
                               env=dict(os.environ, **self.env))
        self.assertIn(status, (0, 1), err)
        return json.loads(out)["days"][0]["buttons"]

    def real_outcome(self, number):
        """"opened" when the desktop's handler ran for the click, "OpenAlt" when the
        OpenAlt box showed instead."""
        self.xdotool("mousemove", 0, 0)
        menu = start_menu(self.disc, self.screen, extra_env=self.env)
        self.addCleanup(menu.kill)
        left, top, _, _ = menu.geometry(menu.window())
        x, y = button_centres(self.disc.folder)[number - 1]
        runs = len(self.desktop.runs())
        self.xdotool("mousemove", left + x, top + y)
        time.sleep(0.2)
        self.xdotool("click", 1)
        deadline = time.monotonic() + WAIT
        try:
            while time.monotonic() < deadline:
                if len(self.desktop.runs()) > runs:
                    return "opened"
                for window in self.screen.connection.screen().root.query_tree().children:
                    if window.get_attributes().map_state and menu.caption(window) == "Message":
                        return "OpenAlt"
                time.sleep(0.05)
            self.fail(f"button {number}: neither the handler ran nor the OpenAlt box showed")
        finally:
            menu.kill()

    def test_simulate_says_what_the_menu_does(self):
        # (button, a terminal emulator installed, what happens, words of simulate's reason)
        cases = [
            (1, False, "opened", None),
            (2, False, "OpenAlt", "runs in a terminal, and this desktop has no terminal emulator"),
            # GIO leaves out an application whose program is missing.
            (3, False, "OpenAlt", "this desktop has no application for it"),
            (2, True, "opened", None),
        ]
        for number, terminal, happens, reason in cases:
            with self.subTest(button=number, terminal=terminal):
                if terminal:
                    self.add_terminal()
                button = self.simulated()[number - 1]
                self.assertEqual(button["open_alt_runs"], happens == "OpenAlt", button)
                if reason:
                    self.assertIn(reason, button["open"]["failure"])
                    self.assertEqual(button["open_alt"]["kind"], "message")
                self.assertEqual(self.real_outcome(number), happens)


class Installs(unittest.TestCase):
    def readme_disc(self):
        """The README's complete small disc, as its text gives it, with the files it names."""
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        config = next(block.split("```", 1)[0] for block in readme.split("```ini\n")
                      if "[MenuEntry]" in block.split("```", 1)[0])
        disc = Disc(PROGRAM, config)
        self.addCleanup(disc.remove)
        for line in config.splitlines():
            name = line.split("=", 1)[-1].replace("\\", "/")
            if name.endswith(".bmp"):
                disc.write(name, bmp(40, 20, (9, 9, 9)))
            elif name.endswith(".wav"):
                disc.write(name, wav())
        disc.write("docs/readme.txt", "read me\n")
        disc.write("extras/more.txt", "more\n")
        disc.write("setup/setup.exe", b"MZ")
        os.chmod(disc.write("setup/install.sh", "#!/bin/sh\n"), 0o755)
        return disc

    def test_the_readmes_install_item_is_one_progman_accepts(self):
        disc = self.readme_disc()
        status, out, err = run("simulate", disc.folder, "--json", "--date", "6/1")
        self.assertIn(status, (0, 1), err)
        (install,) = [b["open"] for b in json.loads(out)["days"][0]["buttons"]
                      if b["open"] and b["open"]["kind"] == "install"]
        self.assertEqual((install["progman_accepts"], install["item_exec"]), (True, "myprogram"))
        _, findings = check(disc.folder)
        self.assertEqual([f for f in findings if "(File of [MenuEntry])" in f["message"]], [])

    def test_install_items_that_name_nothing_once_the_disc_is_out(self):
        # (File, progman accepts it, words of check's warning)
        cases = [
            ("setup\\install.sh", False, "is relative: the item has no working folder"),
            ("install.sh", True, "names a file of the disc by a relative name"),
            ("{disc}/install.sh --now", True, "names a file on the disc itself"),
            ("D:\\install.exe", False, "names a drive ('D:')"),
            ("xdg-open https://example.invalid/", True, None),
        ]
        for file, accepted, words in cases:
            with self.subTest(file):
                disc = Disc(PROGRAM, None)
                self.addCleanup(disc.remove)
                disc.write("b.bmp", bmp(40, 20, (9, 9, 9)))
                os.chmod(disc.write("install.sh", "#!/bin/sh\n"), 0o755)
                os.chmod(disc.write("setup/install.sh", "#!/bin/sh\n"), 0o755)
                disc.write("discmenu.cfg", "[Button1]\nGraphic=b.bmp\nOpen=#Install Entry\n"
                           "OpenAlt=#MessageBox no\n[Entry]\nGroup=G\nTitle=T\nFile=" +
                           file.format(disc=disc.folder) + "\n")
                _, out, _ = run("simulate", disc.folder, "--json", "--date", "6/1")
                install = json.loads(out)["days"][0]["buttons"][0]["open"]
                self.assertEqual(install["progman_accepts"], accepted, install)
                _, findings = check(disc.folder)
                found = [f for f in problems(findings) if "(File of [Entry])" in f["message"]]
                if words is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual([(f["line"], f["severity"]) for f in found], [(8, "warning")])
                    self.assertIn(words, found[0]["message"])


class DatedDays(unittest.TestCase):
    def test_a_dated_day_shows_only_what_it_changes(self):
        disc = Disc(PROGRAM, "[Settings]\nTitle=Plain\nTitle (12/25)=Christmas\n"
                    "[Button1]\nGraphic=b.bmp\nOpen=#Close\n[Button2]\nGraphic=b.bmp\n"
                    "Open=#MessageBox plain\nOpen (7/4)=#MessageBox fireworks\n")
        self.addCleanup(disc.remove)
        disc.write("b.bmp", bmp(20, 10, (1, 2, 3)))
        status, out, err = run("simulate", disc.folder)
        self.assertEqual(status, 0, err)
        days = out.split("\nOn ")
        self.assertEqual(len(days), 3, out)
        self.assertTrue(days[0].startswith("On every day but 7/4 and 12/25:"), out)
        self.assertEqual(days[1].splitlines()[0], "7/4, what differs:")
        self.assertNotIn("caption", days[1])
        self.assertEqual([line.strip() for line in days[1].splitlines() if "Button" in line],
                         ['Button2 ""'])
        self.assertIn('"fireworks"', days[1])
        self.assertEqual(days[2].splitlines(), ["12/25, what differs:", '  caption: "Christmas"'])


if __name__ == "__main__":
    unittest.main()
