"""preview against the real program: for the demo disc and a few test discs, the PNG equals
a screenshot of the real Linux program on a virtual X server in the same state, pixel for
pixel: at rest, a button under the pointer, pressed, its tooltip, a dated variant, and an
error box followed by the window as far as it was built."""

import json
import os
import time
import unittest

from PIL import Image

from testkit.discs import DEMO, PreviewTestCase, bmp, button_centres, run
from testkit.harness import start_menu

PROGRAM = os.environ["DISCMENU_PROGRAM"]
WAIT = 10


class PreviewMatchesTheProgram(PreviewTestCase):
    def start(self, disc, faketime=None):
        # Away from where the window opens: the screen's middle is on a button.
        self.xdotool("mousemove", 0, 0)
        menu = start_menu(disc, self.screen, faketime=faketime)
        self.addCleanup(menu.kill)
        window = menu.window()
        left, top, _, _ = menu.geometry(window)
        return menu, left, top

    def test_the_demo_disc_at_rest(self):
        disc = self.disc(DEMO)
        png = self.preview(disc)
        _, left, top = self.start(disc)
        self.assert_shows(png, left, top)

    def new_disc(self):
        """A disc as new writes it, its pictures drawn by the tool."""
        made = os.path.join(self.out, "new")
        status, _, err = run("new", made, "--title", "A new disc", "--buttons",
                             "Read me,Install,Exit", "--style", "blue")
        self.assertEqual(status, 0, err)
        return self.disc(made)

    def test_buttons_under_the_pointer_pressed_and_hinted(self):
        for name, disc, states in (
                ("the demo disc", self.disc(DEMO), (("--hover", 2), ("--press", 3), ("--hint", 1))),
                ("a new disc", self.new_disc(), (("--hover", 1), ("--press", 2), ("--hover", 3),
                                                 ("--press", 3)))):
            self.check_states(name, disc, states)

    def check_states(self, name, disc, states):
        centres = button_centres(disc.folder)
        for option, number in states:
            with self.subTest(name, state=option, button=number):
                png = self.preview(disc, option, number)
                menu, left, top = self.start(disc)
                x, y = centres[number - 1]
                self.xdotool("mousemove", left + x, top + y)
                if option == "--press":
                    self.xdotool("mousedown", 1)
                self.assert_shows(png, left, top)
                # Let go away from the buttons, so that no click is made.
                self.xdotool("mousemove", 0, 0)
                if option == "--press":
                    self.xdotool("mouseup", 1)
                # One menu on the screen at a time: the next one opens in the same place.
                menu.kill()

    def test_text_of_a_code_page_shows_as_in_the_locale_given(self):
        def hinted(hint, *options):
            disc = self.disc(config=b"[Button1]\r\nGraphic=b.bmp\r\nHint=" + hint + b"\r\n",
                             files=[("b.bmp", bmp(60, 20))])
            png = self.preview(disc, "--hint", 1, *options)
            with Image.open(png) as image:
                return image.convert("RGBA").tobytes()
        russian = "\u041f\u0440\u0438\u0432\u0435\u0442"
        words = hinted(russian.encode("utf-8"))
        self.assertEqual(hinted(russian.encode("cp1251"), "--locale", "ru_RU.UTF-8"), words)
        self.assertEqual(hinted(russian.encode("utf-8"), "--locale", "ja_JP.UTF-8"), words)
        self.assertNotEqual(hinted(russian.encode("cp1251"), "--locale", "C"), words)

    def test_the_error_box_quotes_a_value_in_its_words_whatever_its_encoding(self):
        # The same words as the Windows program's box (tests/e2e/windows/test_program.py).
        words = "Caf\u00e9 \u2013 \u20ac"
        for encoding in ("utf-8", "cp1252", "utf-16"):
            with self.subTest(encoding=encoding):
                disc = self.disc(config=("[Settings]\r\nColor=" + words + "\r\n").encode(encoding))
                png = os.path.join(self.out, "menu.png")
                _, out, _ = run("preview", disc.folder, "-o", png, "--json")
                self.assertEqual(json.loads(out)["error_box"],
                                 f"'${words}' is not a valid integer value.")

    def test_the_sheet_holds_every_day_and_every_button_state(self):
        disc = self.disc(DEMO)
        sheet = os.path.join(self.out, "sheet.png")
        status, _, err = run("preview", disc.folder, "-o", sheet, "--sheet")
        self.assertEqual(status, 0, err)
        menu = Image.open(self.preview(disc))
        image = Image.open(sheet)
        # Three days (1/1, 12/25 and the others), each a menu and six rows of buttons.
        self.assertGreater(image.height, 3 * (menu.height + 6 * 36))
        self.assertGreaterEqual(image.width, menu.width)

    def test_a_dated_banner_on_its_day(self):
        config = ("[Settings]\r\nOutsideBevel=Raised\r\nBanner Graphic=plain.bmp\r\n"
                  "Banner Graphic (12/25)=xmas.bmp\r\n[Button1]\r\nGraphic=b.bmp\r\n")
        disc = self.disc(config=config, files=[("plain.bmp", bmp(60, 20, (10, 10, 200))),
                                               ("xmas.bmp", bmp(80, 30, (200, 10, 10))),
                                               ("b.bmp", bmp(30, 15, (10, 200, 10)))])
        png = self.preview(disc, "--date", "12/25")
        _, left, top = self.start(disc, faketime="2026-12-25 12:00:00")
        self.assertEqual(Image.open(png).size, (82, 47))
        self.assert_shows(png, left, top)

    def test_an_error_box_then_the_window_as_far_as_it_was_built(self):
        config = ("[Settings]\r\nBorder=On\r\nOutsideBevel=Raised\r\nBevelWidth=3\r\n"
                  "Color=$GG0000\r\nBanner Graphic=b.bmp\r\n")
        disc = self.disc(config=config, files=[("b.bmp", bmp(30, 15))])
        png = self.preview(disc, status=1)
        box = os.path.join(self.out, "menu-error.png")
        _, out, _ = run("preview", disc.folder, "-o", png, "--json")
        self.assertEqual(json.loads(out), {"written": [png, box],
                                           "error_box": "'$00GG0000' is not a valid integer value."})
        self.xdotool("mousemove", 0, 0)
        menu = start_menu(disc, self.screen)
        self.addCleanup(menu.kill)
        first = menu.window()  # the box comes before the menu
        left, top, width, height = menu.geometry(first)
        self.assertEqual(Image.open(box).size, (width, height))
        self.assert_shows(box, left, top)
        self.xdotool("key", "Return")
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            window = menu.window()
            if window.id != first.id:
                break
            time.sleep(0.05)
        left, top, _, _ = menu.geometry(window)
        self.assert_shows(png, left, top)


if __name__ == "__main__":
    unittest.main()
