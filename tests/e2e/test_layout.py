"""The window's layout on a real X server: its size and place, the panel's frame line,
bevel rings, border and fill, the pictures' places, a bad colour's error box followed
by the window as far as it was built, and the same window on a 16-bit screen."""

import configparser
import os
import shutil
import subprocess
import time
import unittest

from PIL import Image, ImageChops

from testkit.harness import (SCREEN_HEIGHT, SCREEN_WIDTH, Disc, ScreenTestCase, VirtualScreen,
                             bmp, buttons_config, screenshot, start_menu)

PROGRAM = os.environ["DISCMENU_PROGRAM"]
DEMO = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "demo")
WAIT = 10

BLACK, WHITE, SHADOW, SILVER = (0, 0, 0), (255, 255, 255), (128, 128, 128), (192, 192, 192)
PANEL = (0, 128, 255)  # "Color" 00FF8000: blue FF, green 80, red 00
BANNER, LOGO, FIRST, SECOND = (200, 30, 30), (30, 200, 30), (200, 200, 30), (30, 200, 200)

FRAME = ("[Settings]\r\nTitle=Layout test\r\nBorder=On\r\nBevelWidth=2\r\nBorderWidth=3\r\n"
         "OutsideBevel=Raised\r\nInsideBevel=Lowered\r\n")


class Layout(ScreenTestCase):
    def start(self, config, pictures=(), folder=None, screen=None):
        disc = Disc(PROGRAM, config)
        self.addCleanup(disc.remove)
        if folder:
            shutil.copytree(folder, disc.folder, dirs_exist_ok=True)
        for name, content in pictures:
            disc.write(name, content)
        menu = start_menu(disc, screen or self.screen)
        self.addCleanup(menu.kill)
        return menu

    def window_captioned(self, menu, caption):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            window = menu.window()
            if menu.caption(window) == caption:
                return window
            time.sleep(0.05)
        self.fail(f"no window captioned {caption!r}")

    def settled_screenshot(self, left, top, x, y, colour):
        """A screenshot once the window's pixel at (x, y) shows the colour: drawn at last."""
        deadline = time.monotonic() + WAIT
        while True:
            shot = self.screenshot()
            if shot.getpixel((left + x, top + y)) == colour or time.monotonic() > deadline:
                return shot
            time.sleep(0.05)

    def assert_pixels(self, shot, left, top, expected):
        for x, y, colour in expected:
            self.assertEqual(shot.getpixel((left + x, top + y)), colour, f"at {x},{y}")

    def test_frame_bevels_colour_and_pictures_take_their_places(self):
        menu = self.start(
            FRAME + "Color=FF8000\r\nBanner Graphic=banner.bmp\r\nGraphic=logo.bmp\r\n"
            "[Button1]\r\nGraphic=first.bmp\r\n[Button2]\r\nGraphic=second.bmp\r\n",
            [("banner.bmp", bmp(120, 20, BANNER)), ("logo.bmp", bmp(40, 60, LOGO)),
             ("first.bmp", bmp(100, 30, FIRST)), ("second.bmp", bmp(80, 50, SECOND))])
        window = menu.window()
        left, top, width, height = menu.geometry(window)
        # Inset 10 (two bevels of 2 with a border of 3 each) and the frame line's 2.
        self.assertEqual((width, height), (162, 122))
        self.assertEqual((left, top), ((SCREEN_WIDTH - 162) // 2, (SCREEN_HEIGHT - 122) // 2))
        shot = self.settled_screenshot(left, top, 151, 61, PANEL)
        self.assert_pixels(shot, left, top, [
            # Along the row y = 61, from the left edge: frame line, raised outer rings,
            # border ring, lowered inner rings, fill, then the logo.
            (0, 61, BLACK), (1, 61, WHITE), (2, 61, WHITE), (3, 61, PANEL), (5, 61, PANEL),
            (6, 61, SHADOW), (7, 61, SHADOW), (8, 61, PANEL), (10, 61, PANEL), (11, 61, LOGO),
            # ... and from the right edge, the same with the sides' colours swapped.
            (161, 61, BLACK), (160, 61, SHADOW), (159, 61, SHADOW), (158, 61, PANEL),
            (156, 61, PANEL), (155, 61, WHITE), (154, 61, WHITE), (153, 61, PANEL),
            (151, 61, PANEL), (130, 61, SECOND),
            # Corners: top-right and bottom-left belong to the bottom and right sides.
            (1, 1, WHITE), (160, 1, SHADOW), (1, 120, SHADOW), (6, 6, SHADOW), (155, 6, WHITE),
            # The pictures: banner at the inset, logo below it, the buttons to its right.
            (11, 11, BANNER), (130, 30, BANNER), (131, 11, PANEL),
            (11, 31, LOGO), (50, 90, LOGO), (11, 91, PANEL),
            (51, 31, FIRST), (150, 60, FIRST),
            (51, 61, SECOND), (130, 110, SECOND), (131, 110, PANEL), (51, 111, PANEL),
        ])

    def test_a_bad_colour_shows_the_error_box_then_the_window_as_far_as_built(self):
        menu = self.start(FRAME + "Color=white\r\nBanner Graphic=banner.bmp\r\n",
                          [("banner.bmp", bmp(120, 20, BANNER))])
        box = self.window_captioned(menu, "Installer")
        box_width = box.get_geometry().width
        self.assertGreater(box_width, 100)
        self.wait_for_focus(box)
        env = dict(os.environ, DISPLAY=self.screen.name)
        subprocess.run(["xdotool", "key", "Return"], env=env, check=True)

        window = self.window_captioned(menu, "Layout test")
        left, top, width, height = menu.geometry(window)
        self.assertEqual((width, height), (22, 22))  # the frame alone
        self.assertEqual((left, top), ((SCREEN_WIDTH - 22) // 2, (SCREEN_HEIGHT - 22) // 2))
        shot = self.settled_screenshot(left, top, 10, 10, SILVER)
        self.assert_pixels(shot, left, top, [
            (0, 0, BLACK), (1, 11, WHITE), (3, 11, SILVER), (6, 11, SHADOW), (10, 10, SILVER),
            (15, 11, WHITE), (20, 11, SHADOW), (21, 21, BLACK),
        ])
    def test_the_demo_disc_shows_its_banner_logo_and_column_of_buttons(self):
        config = configparser.ConfigParser(interpolation=None)
        config.read(os.path.join(DEMO, "discmenu.cfg"))

        def picture(name):
            return Image.open(os.path.join(DEMO, name.replace("\\", "/"))).convert("RGB")

        settings = config["Settings"]
        bevels = sum(settings[key].lower() in ("raised", "lowered")
                     for key in ("OutsideBevel", "InsideBevel"))
        inset = bevels * (int(settings["BevelWidth"]) + int(settings["BorderWidth"]))
        frame = 1 if settings["Border"].lower() == "on" else 0
        banner, logo = picture(settings["Banner Graphic"]), picture(settings["Graphic"])
        buttons = []
        while f"Button{len(buttons) + 1}" in config:
            buttons.append(picture(config[f"Button{len(buttons) + 1}"]["Graphic"]))
        self.assertGreater(len(buttons), 1)

        menu = self.start(None, folder=DEMO)
        window = menu.window()
        left, top, width, height = menu.geometry(window)
        widest = max(banner.width, logo.width, logo.width + max(b.width for b in buttons))
        self.assertEqual(width, 2 * inset + 2 * frame + widest)
        self.assertEqual(height, 2 * inset + 2 * frame + banner.height +
                         max(logo.height, sum(b.height for b in buttons)))
        self.assertEqual((left, top), ((SCREEN_WIDTH - width) // 2, (SCREEN_HEIGHT - height) // 2))

        origin = frame + inset  # the content's corner in the window
        places = [(banner, origin, origin), (logo, origin, origin + banner.height)]
        y = origin + banner.height
        for button in buttons:
            places.append((button, origin + logo.width, y))
            y += button.height
        expected = []
        for image, x, y in places:
            for px, py in ((0, 0), (image.width - 1, image.height - 1)):
                expected.append((x + px, y + py, image.getpixel((px, py))))
        shot = self.settled_screenshot(left, top, *expected[-1])
        self.assert_pixels(shot, left, top, expected)

    def test_a_window_taller_than_the_screen_shows_the_rows_on_it(self):
        """Only the rows on the screen are drawn and sent: those must be the window's own, also
        once the window is moved up so that its first rows lie above the screen."""
        colours = (FIRST, SECOND)
        menu = self.start(buttons_config(*[f"Graphic=b{n % 2}.bmp\r\n" for n in range(10)],
                                         pictures=""),
                          [("b0.bmp", bmp(100, 100, FIRST)), ("b1.bmp", bmp(100, 100, SECOND))])
        window = menu.window()
        left, top, width, height = menu.geometry(window)
        self.assertEqual((top, width, height), (0, 100, 1000))
        for above in (0, 150):
            if above:
                self.xdotool("windowmove", window.id, left, -above)
            rows = (0, 49, 50, 449, 450, SCREEN_HEIGHT - 1)
            expected = [(x, y, colours[(y + above) // 100 % 2]) for y in rows for x in (0, 99)]
            shot = self.settled_screenshot(left, 0, *expected[-1])
            self.assert_pixels(shot, left, 0, expected)

    def test_a_16_bit_screen_shows_the_menu_as_a_24_bit_one_does(self):
        """To the 16-bit screen's precision: there the window's pixels are not the 32-bit words
        the menu draws, which must be converted, not written as they are."""
        def window_shot(screen, box, previous=None):
            deadline = time.monotonic() + WAIT
            while True:
                shot = screenshot(screen).crop(box)
                drawn = shot.getcolors(maxcolors=2) is None  # not the bare window's one
                if (drawn and shot == previous) or time.monotonic() > deadline:
                    return shot
                previous = shot
                time.sleep(0.1)

        deep_menu = self.start(None, folder=DEMO)
        left, top, width, height = deep_menu.geometry(deep_menu.window())
        box = (left, top, left + width, top + height)
        deep = window_shot(self.screen, box)  # drawn, and twice the same: drawn at last

        shallow_screen = VirtualScreen(depth=16)
        self.addCleanup(shallow_screen.close)
        shallow_menu = self.start(None, folder=DEMO, screen=shallow_screen)
        self.assertEqual(shallow_menu.geometry(shallow_menu.window()), (left, top, width, height))
        # 5 bits of red and blue, 6 of green: each channel within 8 of its 8-bit value.
        deadline = time.monotonic() + WAIT
        while True:
            extrema = ImageChops.difference(window_shot(shallow_screen, box), deep).getextrema()
            worst = max(high for _, high in extrema)
            if worst <= 8 or time.monotonic() > deadline:
                break
        self.assertLessEqual(worst, 8, f"channels apart by up to {[h for _, h in extrema]}")


if __name__ == "__main__":
    unittest.main()
