"""The two programs draw the same window: the Linux program and the Windows one under Wine,
each started on the same disc on the same virtual screen, show the same pixels at the same
place (bitmaps, the panel's frame, the buttons), at the scale of 1 and at twice
the desktop's DPI (Xft.dpi 192 for the one, Wine's LogPixels 192 for the other, where a click
at a button's scaled place clicks it and one at its unscaled place does not, and the hint and
the pointer are twice their size), also once the Windows one is told that it went onto a
monitor of twice the DPI, from a folder named in any language, and the same caption, hint and
message in every encoding and locale."""

import os
import shutil
import subprocess
import time
import unittest

from PIL import ImageChops

from testkit.harness import (Disc, ScreenTestCase, cursor_image, pattern_bmp, shown_cursor,
                             start_menu, write_bmp)
from testkit.wine import shared_environment

PROGRAM = os.environ["DISCMENU_PROGRAM"]
WINDOWS_BUILD = os.environ.get("DISCMENU_WINDOWS_BUILD", "")
WINDOWS_PROGRAM = os.path.join(WINDOWS_BUILD, "discmenu.exe")
DPI_PROBE = os.path.join(WINDOWS_BUILD, "tests", "e2e", "windows", "dpi_probe.exe")
TOP = os.path.join(os.path.dirname(__file__), "..", "..")
DEMO = os.path.join(TOP, "examples", "demo")
SETTLE = 1.5  # seconds for the first frame of either program, once its window is mapped
WAIT = 20

LAYOUT = ("[Settings]\r\nTitle=Both programs\r\nBorder=On\r\nBevelWidth=2\r\nBorderWidth=3\r\n"
          "OutsideBevel=Raised\r\nInsideBevel=Lowered\r\nColor=$00FF8000\r\n"
          "Banner Graphic=banner.bmp\r\nGraphic=logo.bmp\r\n"
          "[Button1]\r\nGraphic=first.bmp\r\n[Button2]\r\nGraphic=second.bmp\r\n")


class TwoPrograms(ScreenTestCase):
    """The two programs on one virtual screen, Wine in a prefix of the Windows build's own."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.env = dict(os.environ, DISPLAY=cls.screen.name, **shared_environment())
        cls.env.update(WINEPREFIX=os.path.join(WINDOWS_BUILD, "wineprefix-x11"),
                       WINEDLLOVERRIDES=cls.env["WINEDLLOVERRIDES"] + ";winealsa.drv,winepulse.drv=d")
        cls.addClassCleanup(subprocess.run, ["wineserver", "-k"], env=cls.env, check=False)
        subprocess.run([os.path.join(TOP, "scripts", "wine-prefix.sh"), cls.env["WINEPREFIX"]],
                       check=True)

    def mapped(self, wm_class):
        """The largest mapped top-level window of that X class."""
        from Xlib import X
        found = []
        for window in self.screen.connection.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable or \
                        (window.get_wm_class() or ("", ""))[1] != wm_class:
                    continue
                geometry = window.get_geometry()
                place = window.translate_coords(self.screen.connection.screen().root, 0, 0)
                found.append((-place.x, -place.y, geometry.width, geometry.height))
            except Exception:
                continue
        return max(found, key=lambda g: g[2] * g[3], default=None)

    def wait_for_window(self, wm_class):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            geometry = self.mapped(wm_class)
            if geometry and geometry[2] > 1:
                return geometry
            time.sleep(0.05)
        self.fail(f"no window of class {wm_class}")



@unittest.skipUnless(os.path.exists(WINDOWS_PROGRAM), "the Windows program is not built")
class SamePixels(TwoPrograms):
    def linux_picture(self, disc):
        menu = start_menu(disc, self.screen)
        self.addCleanup(menu.kill)
        geometry = self.wait_for_window("Installer")
        time.sleep(SETTLE)
        shot = self.screenshot()
        menu.request_close(menu.window())
        self.assertEqual(menu.wait(), 0)
        return geometry, shot

    def windows_picture(self, disc, env=None):
        process, geometry = self.start_windows(disc, env or self.env)
        shot = self.screenshot()
        self.close_windows(process)
        return geometry, shot

    def assert_same_window(self, disc, windows_env=None):
        subprocess.run(["xdotool", "mousemove", "1", "1"], env=self.env, check=True)
        linux_geometry, linux = self.linux_picture(disc)
        windows_geometry, windows = self.windows_picture(disc, windows_env)
        self.assertEqual(windows_geometry, linux_geometry)
        left, top, width, height = linux_geometry
        box = (left, top, left + width, top + height)
        difference = ImageChops.difference(linux.crop(box), windows.crop(box)).getbbox()
        self.assertIsNone(difference, f"the programs' pixels differ within {difference}")
        return linux_geometry

    def bitmaps_disc(self, patterned=False):
        """Bitmaps of one colour each, or of pixels that all differ from their neighbours."""
        disc = Disc(PROGRAM, LAYOUT)
        self.addCleanup(disc.remove)
        for name, size, colour in (("banner.bmp", (120, 20), (200, 30, 30)),
                                   ("logo.bmp", (40, 60), (30, 200, 30)),
                                   ("first.bmp", (100, 30), (200, 200, 30)),
                                   ("second.bmp", (80, 50), (30, 200, 200))):
            if patterned:
                disc.write(name, pattern_bmp(*size))
            else:
                write_bmp(os.path.join(disc.folder, name), *size, colour)
        return disc

    def test_a_layout_of_bitmaps(self):
        self.assert_same_window(self.bitmaps_disc())

    def test_a_button_after_the_first_megabyte(self):
        # Both read the whole file, as Windows reads it: the button is in both windows.
        disc = Disc(PROGRAM, "[Settings]\r\nTitle=" + "x" * (1 << 20) +
                    "\r\n[Button1]\r\nGraphic=first.bmp\r\n")
        self.addCleanup(disc.remove)
        write_bmp(os.path.join(disc.folder, "first.bmp"), 100, 30, (200, 200, 30))
        self.assert_same_window(disc)

    def test_the_demo_disc(self):
        disc = Disc(PROGRAM)
        self.addCleanup(disc.remove)
        shutil.copytree(DEMO, disc.folder, dirs_exist_ok=True)
        self.assert_same_window(disc)

    def test_a_disc_in_a_folder_named_in_any_language(self):
        # The folder's names in UTF-8, with letters beyond the ANSI code page; the pictures named
        # in that code page (1252 here) and in UTF-8.
        names = {"banner.bmp": "b\u00e4nner.bmp", "logo.bmp": "\u043b\u043e\u0433\u043e.bmp"}
        config = LAYOUT.replace("banner.bmp", "b\xe4nner.bmp").replace(
            "logo.bmp", names["logo.bmp"].encode("utf-8").decode("latin-1"))
        disc = Disc(PROGRAM, config)
        self.addCleanup(disc.remove)
        folder = os.path.join(disc.root, "K\u00e4se", "\u0414\u0438\u0441\u043a")
        os.makedirs(os.path.dirname(folder))
        os.rename(disc.folder, folder)
        disc.folder, disc.program = folder, os.path.join(folder, "discmenu")
        for name, size in (("banner.bmp", (120, 20)), ("logo.bmp", (40, 60)),
                           ("first.bmp", (100, 30)), ("second.bmp", (80, 50))):
            disc.write(names.get(name, name), pattern_bmp(*size))
        _, _, width, height = self.assert_same_window(disc)
        self.assertEqual((width, height), (162, 122))  # every picture found

    def xft_dpi(self, dpi):
        """The X server's Xft.dpi, for the Linux program, until the test ends."""
        subprocess.run(["xrdb", "-load", "-"], input=f"Xft.dpi: {dpi}\n".encode(), env=self.env,
                       check=True)
        self.addCleanup(lambda: subprocess.run(["xrdb", "-load", "/dev/null"], env=self.env,
                                               check=True))

    def at_twice_the_dpi(self):
        """Wine in a prefix of its own at LogPixels 192, made once, beside the one at 96, and
        the X server's Xft.dpi 192 for the Linux program."""
        env = dict(self.env, WINEPREFIX=os.path.join(WINDOWS_BUILD, "wineprefix-x11-192"))
        subprocess.run([os.path.join(TOP, "scripts", "wine-prefix.sh"), env["WINEPREFIX"]],
                       check=True)
        subprocess.run(["wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                        "/t", "REG_DWORD", "/d", "192", "/f"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: subprocess.run(["wineserver", "-k"], env=env, check=False))
        self.xft_dpi(192)
        return env

    def test_at_twice_the_dpi(self):
        env = self.at_twice_the_dpi()
        _, _, width, height = self.assert_same_window(self.bitmaps_disc(patterned=True), env)
        self.assertEqual((width, height), (2 * 162, 2 * 122))

    def test_on_a_monitor_of_twice_the_dpi_the_window_is_drawn_again_at_its_scale(self):
        # Windows tells a window moved onto a monitor of another DPI with WM_DPICHANGED: the
        # program opened at 96 then shows what the Linux program shows at 192, where told.
        disc = self.bitmaps_disc(patterned=True)
        self.xft_dpi(192)
        subprocess.run(["xdotool", "mousemove", "1", "1"], env=self.env, check=True)
        geometry, linux = self.linux_picture(disc)
        left, top, width, height = geometry
        process, opened = self.start_windows(disc, self.env)
        self.assertEqual(opened[2:], (162, 122))
        subprocess.run(["wine", DPI_PROBE, "Both programs", "192", str(left), str(top),
                        str(left + width), str(top + height)], env=self.env, check=True)
        deadline = time.monotonic() + WAIT
        while self.mapped("discmenu.exe") != geometry and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(self.mapped("discmenu.exe"), geometry)
        time.sleep(SETTLE)
        windows = self.screenshot()
        box = (left, top, left + width, top + height)
        difference = ImageChops.difference(linux.crop(box), windows.crop(box)).getbbox()
        self.assertIsNone(difference, f"the programs' pixels differ within {difference}")
        self.close_windows(process)

    def start_windows(self, disc, env):
        shutil.copy2(WINDOWS_PROGRAM, os.path.join(disc.folder, "discmenu.exe"))
        process = subprocess.Popen(["wine", "discmenu.exe"], cwd=disc.folder, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        geometry = self.wait_for_window("discmenu.exe")
        time.sleep(SETTLE)
        return process, geometry

    def close_windows(self, process):
        subprocess.run(["xdotool", "key", "alt+F4"], env=self.env, check=True)
        self.assertEqual(process.wait(WAIT), 0)

    def hint(self, main):
        """The hint's box on the screen and its text's inked height and width, once shown."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            for window, attributes, geometry, _ in self.viewable_windows():
                place = window.translate_coords(self.screen.connection.screen().root, 0, 0)
                box = (-place.x, -place.y, geometry.width, geometry.height)
                if attributes.override_redirect and box != main and geometry.width > 8:
                    shot = self.screenshot().crop((box[0], box[1], box[0] + box[2],
                                                   box[1] + box[3]))
                    # The text is the darkest inside the frame line: 1 pixel at 96 dpi, 2 at 192.
                    inside = shot.crop((2, 2, box[2] - 2, box[3] - 2)).convert("L")
                    ink = inside.point(lambda v: 255 if v < 128 else 0).getbbox()
                    if ink:  # drawn
                        return box, (ink[3] - ink[1], ink[2] - ink[0])
            time.sleep(0.05)
        self.fail("no hint")

    def message_box_shown(self):
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env, check=True,
                              capture_output=True, text=True).stdout
        return '"Message"' in tree

    def test_at_twice_the_dpi_the_pointer_the_hint_and_a_click_are_at_the_scale(self):
        disc = Disc(PROGRAM, LAYOUT.replace(
            "Graphic=first.bmp\r\n", "Graphic=first.bmp\r\nHint=Say hello\r\nOpen=#MessageBox Hi\r\n"))
        self.addCleanup(disc.remove)
        for name, size in (("banner.bmp", (120, 20)), ("logo.bmp", (40, 60)),
                           ("first.bmp", (100, 30)), ("second.bmp", (80, 50))):
            write_bmp(os.path.join(disc.folder, name), *size, (200, 30, 30))
        # Button 1's middle is (101, 46) in the menu's units.
        subprocess.run(["xdotool", "mousemove", "1", "1"], env=self.env, check=True)
        process, main = self.start_windows(disc, self.env)
        self.xdotool("mousemove", main[0] + 101, main[1] + 46)
        single, single_text = self.hint(main)
        self.close_windows(process)

        process, main = self.start_windows(disc, self.at_twice_the_dpi())
        # The unscaled place lies on the banner at twice the DPI: the click there clicks
        # nothing. The button's scaled place, (202, 92), lies beyond the menu's 162 units of
        # width: it reaches the button only when taken back to the menu's units.
        self.xdotool("mousemove", main[0] + 101, main[1] + 46, "click", "1")
        self.xdotool("mousemove", main[0] + 202, main[1] + 92)
        double, double_text = self.hint(main)
        self.assertFalse(self.message_box_shown(), "the click at the unscaled place clicked")
        self.assertEqual(double[3], 2 * single[3])
        self.assertLessEqual(abs(double[2] - 2 * single[2]), 6, f"{double} against {single}")
        self.assertLessEqual(abs(double_text[0] - 2 * single_text[0]), 2,
                             f"{double_text} against {single_text}")
        self.assertLessEqual(abs(double_text[1] - 2 * single_text[1]), 6,
                             f"{double_text} against {single_text}")
        # The program's own finger, each pixel a 2 by 2 block.
        self.screen.connection.xfixes_query_version()
        width, height, hot_x, hot_y, pixels = cursor_image(os.path.join(TOP, "resources",
                                                                        "FINGER.cur"))
        enlarged = [pixels[(y // 2) * width + x // 2]
                    for y in range(2 * height) for x in range(2 * width)]
        self.assertEqual(shown_cursor(self.screen.connection, self.screen.connection.screen().root),
                         (2 * width, 2 * height, 2 * hot_x, 2 * hot_y, enlarged))
        self.xdotool("click", "1")
        deadline = time.monotonic() + WAIT
        while not self.message_box_shown():
            self.assertLess(time.monotonic(), deadline,
                            "the click at the button's scaled place showed no message box")
            time.sleep(0.1)


MIXED = "Caf\u00e9 \u2013 \u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c\u8a9e"
RUSSIAN = "\u041f\u0440\u0438\u0432\u0435\u0442"
# (the title, how discmenu.cfg is saved, the user's locale, the caption both show)
WORDS = [
    (MIXED, "utf-8", "C.UTF-8", MIXED),
    (MIXED, "utf-8", "ja_JP.UTF-8", MIXED),
    (MIXED, "utf-8", "ru_RU.UTF-8", MIXED),
    (MIXED, "utf-8-sig", "el_GR.UTF-8", MIXED),
    (MIXED, "utf-16", "pl_PL.UTF-8", MIXED),
    ("Caf\u00e9 \u2013 \u20ac", "cp1252", "C.UTF-8", "Caf\u00e9 \u2013 \u20ac"),
    (RUSSIAN, "cp1251", "ru_RU.UTF-8", RUSSIAN),
    ("\u0395\u03be\u03bf\u03b4\u03bf\u03c2", "cp1253", "el_GR.UTF-8",
     "\u0395\u03be\u03bf\u03b4\u03bf\u03c2"),
    ("Za\u017c\u00f3\u0142\u0107", "cp1250", "pl_PL.UTF-8", "Za\u017c\u00f3\u0142\u0107"),
    ("\u65e5\u672c\u8a9e \uff76\uff85", "cp932", "ja_JP.UTF-8", "\u65e5\u672c\u8a9e \uff76\uff85"),
    # text of one code page on a machine of another: both read it in the machine's
    (RUSSIAN, "cp1251", "C.UTF-8", RUSSIAN.encode("cp1251").decode("cp1252")),
]


BOX_TEXT_PROBE = os.path.join(WINDOWS_BUILD, "tests", "e2e", "windows", "box_text_probe.exe")
BUTTON = (120, 30)


@unittest.skipUnless(os.path.exists(WINDOWS_PROGRAM), "the Windows program is not built")
class SameWords(TwoPrograms):
    """The caption, a hint and a message box of one text, in each program on the same disc. The
    caption and the hint are their windows' names, as the X server has them (the hint's window
    is named by its text in both programs); the Windows box says its text through its controls,
    the Linux one by its pixels, those of the box of the same words from a UTF-8 file."""

    def named_windows(self, wm_class):
        """The mapped top-level windows of that X class, each with its _NET_WM_NAME."""
        from Xlib import X
        connection = self.screen.connection
        found = []
        for window in connection.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable or \
                        (window.get_wm_class() or ("", ""))[1] != wm_class:
                    continue
                name = window.get_full_property(connection.intern_atom("_NET_WM_NAME"),
                                                connection.intern_atom("UTF8_STRING"))
            except Exception:
                continue
            if name and name.value != b"Default IME":
                found.append((window, name.value.decode("utf-8")))
        return found

    def wait_until(self, what, describe):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            found = what()
            if found:
                return found
            time.sleep(0.05)
        self.fail(f"waited in vain for {describe}")

    def geometry(self, window):
        geometry = window.get_geometry()
        place = window.translate_coords(self.screen.connection.screen().root, 0, 0)
        return -place.x, -place.y, geometry.width, geometry.height

    def words(self, wm_class, box_text):
        """The caption, the hint's and the box's words of the program whose window is coming;
        the box's by box_text(box window), once the box shows. Closes the box, not the menu."""
        window, caption = self.wait_until(lambda: self.named_windows(wm_class), "the menu")[0]
        left, top, _, _ = self.geometry(window)
        self.xdotool("mousemove", left + BUTTON[0] // 2, top + BUTTON[1] // 2)
        hint = self.wait_until(lambda: [name for w, name in self.named_windows(wm_class)
                                        if w.id != window.id], "the hint")[0]
        self.xdotool("click", 1)
        box = self.wait_until(lambda: [w for w, name in self.named_windows(wm_class)
                                       if name == "Message"], "the message box")[0]
        said = box_text(box)
        box_left, box_top, width, _ = self.geometry(box)
        self.xdotool("mousemove", box_left + width // 2, box_top + 5, "key", "Return")
        self.wait_until(lambda: not [w for w, _ in self.named_windows(wm_class) if w.id == box.id],
                        "the box to close")
        self.xdotool("mousemove", 1, 1)
        return window, caption, hint, said

    def linux_words(self, disc, locale):
        menu = start_menu(disc, self.screen, extra_env={"LC_ALL": locale})
        self.addCleanup(menu.kill)

        def pixels(box):
            time.sleep(SETTLE / 3)  # its first frame
            left, top, width, height = self.geometry(box)
            return self.screenshot().crop((left, top, left + width, top + height))
        window, *words = self.words("Installer", pixels)
        menu.request_close(window)
        self.assertEqual(menu.wait(), 0)
        return words

    def windows_words(self, disc, locale):
        shutil.copy2(WINDOWS_PROGRAM, os.path.join(disc.folder, "discmenu.exe"))
        env = dict(self.env, LC_ALL=locale)
        process = subprocess.Popen(["wine", "discmenu.exe"], cwd=disc.folder, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and process.kill())

        def controls(box):
            return subprocess.run(["wine", BOX_TEXT_PROBE, "Message"], env=env, check=True,
                                  capture_output=True).stdout.decode("utf-8").splitlines()
        window, *words = self.words("discmenu.exe", controls)
        # Without a window manager a key reaches the window under the pointer until Wine has
        # given its window the focus: the pointer goes onto the menu first.
        left, top, _, _ = self.geometry(window)
        self.xdotool("mousemove", left, top, "key", "alt+F4")
        self.assertEqual(process.wait(WAIT), 0)
        return words

    def disc(self, text, encoding):
        config = ("[Settings]\r\nTitle=" + text + "\r\n[Button1]\r\nGraphic=button.bmp\r\n"
                  "Hint=" + text + "\r\nOpen=#MessageBox " + text + "\r\n")
        disc = Disc(PROGRAM, config.encode(encoding))
        self.addCleanup(disc.remove)
        write_bmp(os.path.join(disc.folder, "button.bmp"), *BUTTON, (200, 200, 30))
        return disc

    def test_caption_hint_and_message_in_every_encoding_and_locale(self):
        self.xdotool("mousemove", 1, 1)
        boxes = {}  # the Linux box of the words from UTF-8, by (words, locale)
        for title, encoding, locale, shown in WORDS:
            with self.subTest(encoding=encoding, locale=locale):
                caption, hint, box = self.linux_words(self.disc(title, encoding), locale)
                self.assertEqual((caption, hint), (shown, shown))
                if (shown, locale) not in boxes:
                    boxes[shown, locale] = box if encoding == "utf-8" else \
                        self.linux_words(self.disc(shown, "utf-8"), locale)[2]
                self.assertIsNone(ImageChops.difference(box, boxes[shown, locale]).getbbox(),
                                  "the Linux box shows other words")
                self.assertEqual(self.windows_words(self.disc(title, encoding), locale),
                                 [shown, shown, [shown]])


if __name__ == "__main__":
    unittest.main()
