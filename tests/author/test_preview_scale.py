"""preview --scale against the real program at the same DISCMENU_SCALE: the PNG is twice the
size and equals a screenshot of the menu pixel for pixel, at rest and with a button under the
pointer; a scale the menu cannot be shown at is refused."""

import os
import time
import unittest

from PIL import Image

from testkit.discs import DEMO, PreviewTestCase, button_centres, run
from testkit.harness import VirtualScreen, start_menu


WAIT = 10


class PreviewAtAScale(PreviewTestCase):
    @classmethod
    def setUpClass(cls):
        # The demo's menu at twice its size is wider than the usual test screen.
        cls.screen = VirtualScreen(1600, 1200)
        cls.addClassCleanup(cls.screen.close)

    def gone(self, menu):
        """Ends the menu and waits until its window has left the screen."""
        menu.kill()
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            self.screen.connection.sync()
            names = [window.get_wm_class() for window in
                     self.screen.connection.screen().root.query_tree().children]
            if not any(name and name[1] == "Installer" for name in names):
                return
            time.sleep(0.05)
        self.fail("the menu's window stayed")

    def start_scaled(self, disc, scale):
        self.xdotool("mousemove", 0, 0)
        menu = start_menu(disc, self.screen, extra_env={"DISCMENU_SCALE": scale})
        self.addCleanup(menu.kill)
        left, top, width, height = menu.geometry(menu.window())
        return menu, left, top, width, height

    def test_the_demo_disc_at_twice_and_one_and_a_half_its_size(self):
        disc = self.disc(DEMO)
        single = Image.open(self.preview(disc))
        for scale, times in (("2", 2), ("1.5", 1.5)):
            with self.subTest(scale=scale):
                png = self.preview(disc, "--scale", scale)
                menu, left, top, width, height = self.start_scaled(disc, scale)
                self.assertEqual(Image.open(png).size, (width, height))
                self.assertEqual(width, int(single.width * times + 0.5))
                self.assert_shows(png, left, top)
                self.gone(menu)

    def test_a_button_under_the_pointer_at_twice_the_size(self):
        disc = self.disc(DEMO)
        png = self.preview(disc, "--scale", "2", "--hover", "2")
        menu, left, top, _, _ = self.start_scaled(disc, "2")
        x, y = button_centres(disc.folder)[1]
        self.xdotool("mousemove", left + 2 * x, top + 2 * y)
        self.assert_shows(png, left, top)
        self.xdotool("mousemove", 0, 0)

    def test_a_scale_the_menu_cannot_take_is_refused(self):
        disc = self.disc(DEMO)
        for scale in ("0", "-1", "two", "9"):
            with self.subTest(scale=scale):
                status, _, err = run("preview", disc.folder, "-o",
                                     os.path.join(self.out, "x.png"), "--scale", scale)
                self.assertEqual(status, 2)
                self.assertIn(f"'{scale}'", err)

if __name__ == "__main__":
    unittest.main()
