"""simulate on the demo disc, against what the real program does on a virtual X server in
throwaway desktop folders: the sounds it plays, the document and folder it hands the
desktop's handler, the message boxes, the failed install and the close."""

import json
import math
import os
import shutil
import sys
import time
import unittest
import wave

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from discs import DEMO, button_centres, run  # noqa: E402
from harness import DesktopFolders, Disc, ScreenTestCase, start_menu  # noqa: E402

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

    def click(self, number):
        x, y = self.centres[number - 1]
        self.xdotool("mousemove", self.left + x, self.top + y)
        time.sleep(0.2)
        clicked = time.time()
        self.xdotool("click", 1)
        return clicked

    def wait_for_window(self, menu, caption):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            for window in self.screen.connection.screen().root.query_tree().children:
                if window.get_attributes().map_state and menu.caption(window) == caption:
                    return window
            time.sleep(0.05)
        self.fail(f"no window captioned {caption!r}")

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
                self.wait_for_window(menu, "Message")
                self.xdotool("key", "Return")
                time.sleep(0.3)
        self.assertIsNone(menu.process.poll())

    def test_the_sounds_it_names_play_and_close_ends_the_menu(self):
        exit_button = self.buttons[5]
        self.assertEqual(exit_button["open"]["kind"], "close")
        self.assertEqual(self.buttons[0]["enter"]["file"], "sounds/hover.wav")
        menu, _ = self.start()
        self.click(6)
        self.assertEqual(menu.wait(), 0)
        with open(self.disc.audio_file, "rb") as played:
            audio = played.read()
        for sound in (self.day["start"], self.buttons[0]["enter"], self.day["end"]):
            with wave.open(os.path.join(self.disc.folder, sound["file"])) as w:
                frames, rate = w.getnframes(), w.getframerate()
                samples = w.readframes(frames)
            self.assertEqual(sound["ms"], math.ceil(frames * 1000 / rate))
            self.assertIn(samples[:2000], audio, sound["file"])


if __name__ == "__main__":
    unittest.main()
