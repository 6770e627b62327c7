"""The menu at the desktop's scale on a real X server: Xft.dpi set with xrdb, GDK_SCALE,
QT_SCALE_FACTOR and DISCMENU_SCALE. At 96 dpi the window is today's; at 192 it is twice as
wide and high and centred, each bitmap pixel a 2 by 2 block, the metafile drawn again at twice
its size, the button clicked at its scaled place, the hint, the pointer and the message box
twice their size; at 144 the sizes are rounded once."""

import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

from PIL import Image, ImageChops

from testkit.harness import (SCREEN_HEIGHT, SCREEN_WIDTH, Disc, ScreenTestCase,
                             pattern_bmp, shown_cursor, start_menu, triangle_wmf)

PROGRAM = os.environ["DISCMENU_PROGRAM"]
WAIT = 10

# The frame line and one raised bevel: an inset of 1 inside the line's 1.
CONFIG = ("[Settings]\r\nTitle=Scaled\r\nBorder=On\r\nOutsideBevel=Raised\r\nColor=$00E0E0E0\r\n"
          "Banner Graphic=banner.bmp\r\nGraphic=logo.wmf\r\n"
          "[Button1]\r\nGraphic=button.bmp\r\nHint=Say hello\r\nOpen=#MessageBox Hi\r\n")
BANNER = (48, 10)
LOGO = (30, 30)
BUTTON = (50, 20)
WIDTH = 4 + LOGO[0] + BUTTON[0]  # 84
HEIGHT = 4 + BANNER[1] + LOGO[1]  # 44


def xcursor_file(images):
    """A cursor of an X cursor theme: for each (side, ARGB) a square of that side and colour,
    its hot spot at the top-left."""
    header = struct.pack("<4sIII", b"Xcur", 16, 0x10000, len(images))
    toc, chunks = b"", b""
    at = len(header) + 12 * len(images)
    for side, colour in images:
        chunk = struct.pack("<IIIIIIIII", 36, 0xFFFD0002, side, 1, side, side, 0, 0, 0)
        chunk += struct.pack("<I", colour) * (side * side)
        toc += struct.pack("<III", 0xFFFD0002, side, at + len(chunks))
        chunks += chunk
    return header + toc + chunks


class Scale(ScreenTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.screen.connection.xfixes_query_version()

    def setUp(self):
        self.env = dict(os.environ, DISPLAY=self.screen.name)
        for name in ("GDK_SCALE", "QT_SCALE_FACTOR", "DISCMENU_SCALE"):
            self.env.pop(name, None)

    def resources(self, text):
        subprocess.run(["xrdb", "-load", "-"], input=text.encode(), env=self.env, check=True)

    def disc(self, logo_inch=96):
        disc = Disc(PROGRAM, CONFIG)
        self.addCleanup(disc.remove)
        disc.write("banner.bmp", pattern_bmp(*BANNER))
        disc.write("button.bmp", pattern_bmp(*BUTTON))
        disc.write("logo.wmf", triangle_wmf(LOGO[0], logo_inch))
        return disc

    def start(self, disc, **env):
        menu = start_menu(disc, self.screen, extra_env={
            "GDK_SCALE": "", "QT_SCALE_FACTOR": "", "DISCMENU_SCALE": "", **env})
        self.addCleanup(menu.kill)
        return menu

    def drawn(self, menu):
        """The menu's window once drawn: its place and size and its pixels."""
        window = menu.window()
        left, top, width, height = menu.geometry(window)
        deadline = time.monotonic() + WAIT
        while True:
            shot = self.screenshot().crop((left, top, left + width, top + height))
            # The frame line's corner is black once the first frame is up.
            if shot.getpixel((0, 0)) == (0, 0, 0) or time.monotonic() > deadline:
                return (left, top, width, height), shot
            time.sleep(0.05)

    def mapped_windows(self):
        return [(attributes.override_redirect, geometry.width, geometry.height, name, window)
                for window, attributes, geometry, name in self.viewable_windows()]

    def wait_for(self, condition, what):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            found = condition()
            if found:
                return found
            time.sleep(0.05)
        self.fail(what)

    def close(self, menu):
        menu.request_close(menu.window())
        self.assertEqual(menu.wait(), 0)
        menu.process.stdout.close()
        with menu.process.stderr as said:
            return said.read().decode()

    def test_at_twice_the_dpi_the_window_is_twice_as_large_and_its_bitmaps_are_blocks(self):
        self.resources("Xft.dpi: 96\n")
        menu = self.start(self.disc())
        (_, _, width, height), single = self.drawn(menu)
        self.assertEqual((width, height), (WIDTH, HEIGHT))
        self.close(menu)

        self.resources("Xft.dpi: 192\n")
        menu = self.start(self.disc())
        (left, top, width, height), double = self.drawn(menu)
        self.assertEqual((width, height), (2 * WIDTH, 2 * HEIGHT))
        self.assertEqual((left, top), ((SCREEN_WIDTH - width) // 2, (SCREEN_HEIGHT - height) // 2))
        # Everything but the metafile is the single-size window with each pixel doubled.
        logo = (4, 4 + 2 * BANNER[1], 4 + 2 * LOGO[0], 4 + 2 * (BANNER[1] + LOGO[1]))
        enlarged = single.resize((2 * WIDTH, 2 * HEIGHT), Image.NEAREST)
        blank = Image.new("RGB", (logo[2] - logo[0], logo[3] - logo[1]))
        enlarged.paste(blank, logo[:2])
        cut = double.copy()
        cut.paste(blank, logo[:2])
        self.assertIsNone(ImageChops.difference(enlarged, cut).getbbox())
        self.close(menu)

        # The metafile is drawn again at twice its size: as the same picture made twice as
        # large draws at a single scale, not as its single-size pixels enlarged.
        self.resources("Xft.dpi: 96\n")
        menu = self.start(self.disc(logo_inch=48))
        (_, _, width, _), large = self.drawn(menu)
        self.assertEqual(width, 4 + 2 * LOGO[0] + BUTTON[0])
        at = (2, 2 + BANNER[1])
        twice = large.crop((at[0], at[1], at[0] + 2 * LOGO[0], at[1] + 2 * LOGO[1]))
        self.assertIsNone(ImageChops.difference(double.crop(logo), twice).getbbox())
        blocky = single.crop((2, 2 + BANNER[1], 2 + LOGO[0], 2 + BANNER[1] + LOGO[1])).resize(
            twice.size, Image.NEAREST)
        self.assertIsNotNone(ImageChops.difference(blocky, twice).getbbox())
        self.close(menu)

    def hint_and_box(self, dpi):
        """At that Xft.dpi: the pointer's size over the button, the hint's size and the
        message box's size once the button is clicked."""
        self.resources(f"Xft.dpi: {dpi}\n")
        menu = self.start(self.disc())
        window = menu.window()
        left, top, width, _ = menu.geometry(window)
        scale = dpi / 96
        button = (left + int((2 + LOGO[0] + 10) * scale), top + int((2 + BANNER[1] + 10) * scale))
        subprocess.run(["xdotool", "mousemove", "0", "0"], env=self.env, check=True)
        subprocess.run(["xdotool", "mousemove", *map(str, button)], env=self.env, check=True)
        hint = self.wait_for(lambda: [w for w in self.mapped_windows() if w[0]], "no hint")[0]
        cursor = shown_cursor(self.screen.connection, self.screen.connection.screen().root)
        subprocess.run(["xdotool", "click", "1"], env=self.env, check=True)
        box = self.wait_for(lambda: [w for w in self.mapped_windows() if w[3] == "Message"],
                            "no message box")[0]
        self.wait_for_focus(box[4])
        subprocess.run(["xdotool", "key", "Return"], env=self.env, check=True)
        self.wait_for(lambda: not [w for w in self.mapped_windows() if w[3] == "Message"],
                      "the box stayed")
        self.close(menu)
        return cursor[:2], hint[1:3], box[1:3]

    def test_the_pointer_the_hint_and_the_message_box_grow_with_the_scale(self):
        cursor, hint, box = self.hint_and_box(96)
        self.assertEqual(cursor, (32, 32))
        cursor2, hint2, box2 = self.hint_and_box(192)
        self.assertEqual(cursor2, (64, 64))
        self.assertEqual(hint2[1], 2 * hint[1])
        self.assertLessEqual(abs(hint2[0] - 2 * hint[0]), 6, f"{hint2} against {hint}")
        self.assertEqual(box2, (2 * box[0], 2 * box[1]))

    def test_the_systems_arrow_is_the_desktop_themes_at_the_desktops_size(self):
        # A cursor theme of the desktop's with the arrow in two sizes of two colours: the
        # cursor library takes the size from Xft.dpi (16 points), the one nearest.
        theme = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, theme)
        os.makedirs(os.path.join(theme, "scaled", "cursors"))
        with open(os.path.join(theme, "scaled", "cursors", "left_ptr"), "wb") as f:
            f.write(xcursor_file([(24, 0xFF0000FF), (48, 0xFF00FF00)]))
        for dpi, side in ((96, 24), (192, 48)):
            with self.subTest(dpi=dpi):
                self.resources(f"Xft.dpi: {dpi}\n")
                menu = self.start(self.disc(), XCURSOR_PATH=theme, XCURSOR_THEME="scaled")
                left, top, _, _ = menu.geometry(menu.window())
                # On the banner, which takes no clicks, and on by a pixel: the pointer's shape
                # follows a movement over the window.
                place = (left + dpi * 10 // 96, top + dpi * 5 // 96)
                self.xdotool("mousemove", *place, "mousemove", place[0] + 1, place[1])
                root = self.screen.connection.screen().root
                shown = self.wait_for(
                    lambda: (lambda c: c if c[0] == side else None)(
                        shown_cursor(self.screen.connection, root)),
                    f"no arrow of {side} pixels")
                self.assertEqual(shown[:4], (side, side, 0, 0))
                self.close(menu)

    def test_at_one_and_a_half_the_sizes_are_rounded_once(self):
        self.resources("Xft.dpi: 144\n")
        menu = self.start(self.disc())
        (left, top, width, height), shot = self.drawn(menu)
        self.assertEqual((width, height), (126, 66))  # 84 and 44 times 1.5
        self.assertEqual((left, top), ((SCREEN_WIDTH - 126) // 2, (SCREEN_HEIGHT - 66) // 2))
        # The frame line: its edge at 1 in the menu's units lies at 1.5, rounded up to 2.
        self.assertEqual([shot.getpixel((x, 30)) for x in range(3)],
                         [(0, 0, 0), (0, 0, 0), (255, 255, 255)])
        self.close(menu)

    def test_the_settings_take_precedence_in_their_order(self):
        cases = [  # Xft.dpi, the environment, the window's width
            ("192", {"GDK_SCALE": "3"}, 3 * WIDTH),
            ("192", {"QT_SCALE_FACTOR": "1.5"}, 126),
            ("96", {"GDK_SCALE": "2", "QT_SCALE_FACTOR": "3"}, 2 * WIDTH),
            ("192", {"DISCMENU_SCALE": "1", "GDK_SCALE": "3"}, WIDTH),
            ("96", {"DISCMENU_SCALE": "2.5"}, 210),
            ("100", {}, WIDTH),
        ]
        for dpi, env, width in cases:
            with self.subTest(dpi=dpi, env=env):
                self.resources(f"Xft.dpi: {dpi}\n")
                menu = self.start(self.disc(), **env)
                self.assertEqual(menu.geometry(menu.window())[2], width)
                self.close(menu)

    def test_a_scale_that_is_none_counts_as_one_and_is_named(self):
        self.resources("Xft.dpi: 192\n")
        for value, width in (("0", WIDTH), ("-2", WIDTH), ("big", WIDTH), ("100", 8 * WIDTH)):
            with self.subTest(value=value):
                menu = self.start(self.disc(), DISCMENU_SCALE=value)
                self.assertEqual(menu.geometry(menu.window())[2], width)
                self.assertIn(f"DISCMENU_SCALE={value}", self.close(menu))


if __name__ == "__main__":
    unittest.main()
