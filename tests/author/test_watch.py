"""preview --watch: the real menu on the screen follows each edit of the disc, check's
findings for each state are printed, and Ctrl+C ends the menu and the watch."""

import os
import signal
import subprocess
import time
import unittest

from Xlib import error

from testkit.discs import AUTHOR, Disc, bmp
from testkit.harness import OutputLines, ScreenTestCase

PROGRAM = os.environ["DISCMENU_PROGRAM"]
WAIT = 15
CONFIG = "[Settings]\nTitle={}\n{}[Button1]\nGraphic=b.bmp\nOpen=#Close\n"


class Watch(ScreenTestCase):
    def setUp(self):
        self.disc = Disc(CONFIG.format("First", ""), [("b.bmp", bmp(40, 20))])
        self.addCleanup(self.disc.remove)
        env = dict(os.environ, DISPLAY=self.screen.name, SDL_AUDIODRIVER="dummy")
        self.watch = subprocess.Popen([AUTHOR, "preview", self.disc.folder, "--watch",
                                       "--program", PROGRAM], env=env,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.addCleanup(self.end_watch)
        self.output = OutputLines(self.watch.stdout)

    def end_watch(self):
        if self.watch.poll() is None:
            self.watch.kill()
            self.watch.wait()

    def captions(self):
        """The captions of the menu's windows on the screen."""
        shown = []
        for window in self.screen.connection.screen().root.query_tree().children:
            try:
                wm_class = window.get_wm_class()
                if wm_class and wm_class[1] == "Installer" and window.get_attributes().map_state:
                    name = window.get_wm_name()
                    shown.append(name.decode("latin-1") if isinstance(name, bytes) else name)
            except error.BadWindow:  # the old menu's, gone meanwhile
                pass
        return shown

    def wait_for(self, wanted):
        deadline = time.monotonic() + WAIT
        while self.captions() != wanted:
            if time.monotonic() > deadline:
                self.fail(f"the screen shows {self.captions()}, not {wanted}")
            time.sleep(0.02)

    def expect(self, words):
        """Waits for a line of output that holds the words."""
        deadline = time.monotonic() + WAIT
        seen = []
        while not any(words in line for line in seen):
            if time.monotonic() > deadline:
                self.fail(f"no line holds {words!r}: {seen}")
            seen += self.output.pending()
            time.sleep(0.02)

    def edit(self, config):
        # As editors save: a new file renamed over the old one.
        path = os.path.join(self.disc.folder, "discmenu.cfg")
        with open(path + ".new", "w") as out:
            out.write(config)
        os.rename(path + ".new", path)

    def test_the_menu_follows_each_edit_and_ctrl_c_ends_both(self):
        self.wait_for(["First"])
        self.expect("1 button shows: [Button1]")
        self.edit(CONFIG.format("Second", ""))
        self.wait_for(["Second"])
        self.expect("discmenu.cfg changed: the menu starts again")
        # A broken colour: the finding is printed, and the screen shows the menu's error box,
        # captioned with the application's title, before the menu.
        self.edit(CONFIG.format("Third", "Color=red\n"))
        self.expect("discmenu.cfg:3: error: the colour 'red' is not hexadecimal")
        self.wait_for(["Installer"])
        self.watch.send_signal(signal.SIGINT)
        self.assertEqual(self.watch.wait(WAIT), 0)
        self.wait_for([])


if __name__ == "__main__":
    unittest.main()
