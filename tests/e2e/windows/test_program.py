"""The real discmenu.exe under Wine, copied into a disc folder of the test's own: its caption
(also a dated one), its window's size, place and pixels, a metafile banner, the buttons'
pictures and hand cursors, the hint, and the actions through Windows' own calls: the message
box, Program Manager's DDE server, ShellExecuteA, the other action after a missing file, and
closing with the closing sound."""

import datetime
import glob
import os
import shutil
import struct
import subprocess
import time
import unittest

from testkit.harness import (SCREEN_HEIGHT, SCREEN_WIDTH, Disc, buttons_config,
                             program_cursor, write_bmp, write_tone)
from testkit.wine import (Program, WineScreenTestCase, shared_environment, stop_wine,
                          wine_environment)

PROGRAM = os.environ["DISCMENU_EXE"]
# Each button's three pictures.
PICTURES = "Graphic=button.bmp\r\nGraphicOver=over.bmp\r\nGraphicClick=click.bmp\r\n"
WINEPREFIX = os.environ["WINEPREFIX"]
RESOURCES = os.environ["DISCMENU_RESOURCES"]
ACCESSIBLE_PROBE = os.environ["ACCESSIBLE_PROBE"]
BOX_TEXT_PROBE = os.environ["BOX_TEXT_PROBE"]

BLACK, WHITE, SHADOW, SILVER = (0, 0, 0), (255, 255, 255), (128, 128, 128), (192, 192, 192)
PANEL = (0, 128, 255)  # "Color" 00FF8000: blue FF, green 80, red 00
BANNER, LOGO, FIRST, SECOND = (200, 30, 30), (30, 200, 30), (200, 200, 30), (30, 200, 200)
NORMAL, OVER, CLICK = (0x30, 0x60, 0x90), (0x90, 0x60, 0x30), (0x30, 0x90, 0x60)
INFO_BACKGROUND = (0xFF, 0xFF, 0xE1)
BUTTON_WIDTH, BUTTON_HEIGHT = 100, 40

FRAME = ("[Settings]\r\nTitle=Layout test\r\nBorder=On\r\nBevelWidth=2\r\nBorderWidth=3\r\n"
         "OutsideBevel=Raised\r\nInsideBevel=Lowered\r\n")


def enhanced_metafile(width, height, rgb):
    """An EMF of one filled rectangle, width by height pixels at 96 dpi, without an outline."""
    def record(kind, *values):
        return struct.pack(f"<II{len(values)}i", kind, 8 + 4 * len(values), *values)

    frame = (0, 0, round(width * 2540 / 96) - 1, round(height * 2540 / 96) - 1)
    body = (record(39, 1, 0, rgb[0] | rgb[1] << 8 | rgb[2] << 16, 0)  # CREATEBRUSHINDIRECT
            + record(37, 1)  # SELECTOBJECT the brush
            + record(37, -2147483640)  # SELECTOBJECT NULL_PEN
            + record(43, 0, 0, width, height))  # RECTANGLE
    eof = record(14, 0, 16, 20)
    size = 88 + len(body) + len(eof)
    header = struct.pack("<II4i4iIIIIHHIIIiiii", 1, 88, 0, 0, width - 1, height - 1, *frame,
                         0x464D4520, 0x10000, size, 6, 2, 0, 0, 0, 0, 1024, 768, 271, 203)
    return header + body + eof


def icon_image(path):
    """The first image of an icon file of 4 or 8 bits a pixel as (alpha, rgb) pairs, rows
    top-down, the colour None where transparent."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 6 + 12)[0]
    size, width, height, _, bits = struct.unpack_from("<IiiHH", data, offset)
    height //= 2
    palette = offset + size
    xor = palette + 4 * (1 << bits)
    stride = (width * bits + 31) // 32 * 4
    mask, mask_stride = xor + stride * height, (width + 31) // 32 * 4
    pixels = []
    for y in range(height):
        row = height - 1 - y
        for x in range(width):
            if data[mask + row * mask_stride + x // 8] >> (7 - x % 8) & 1:
                pixels.append((0, None))
                continue
            byte = data[xor + row * stride + x * bits // 8]
            index = byte >> (8 - bits - x * bits % 8) & ((1 << bits) - 1)
            b, g, r = data[palette + 4 * index:palette + 4 * index + 3]
            pixels.append((0xFF, r << 16 | g << 8 | b))
    return width, height, pixels


class WindowsProgram(WineScreenTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Every Windows opens text files with Notepad; Wine's prefix knows the program for
        # them but not the extension, which it leaves to the desktop's own associations.
        subprocess.run(["wine", "reg", "add", "HKCR\\.txt", "/ve", "/d", "txtfile", "/f"],
                       env=wine_environment(cls.screen), check=True, capture_output=True)
        stop_wine(cls.screen)

    def setUp(self):
        # Last of the clean-ups: every test starts Wine afresh, with none of the windows that
        # an earlier test's program opened.
        self.addCleanup(stop_wine, self.screen)

    def make_disc(self, config=None):
        disc = Disc(PROGRAM, config, name="discmenu.exe")
        disc.home = disc.capture_sound()
        self.addCleanup(disc.remove)
        return disc

    def start(self, disc):
        """The menu with the pointer away from it; returns the program and its window."""
        self.xdotool("mousemove", 1, 1)
        env = wine_environment(self.screen, HOME=disc.home,
                               WINEDLLOVERRIDES=shared_environment()["WINEDLLOVERRIDES"]
                               + ";winepulse.drv=d")
        program = Program(["discmenu.exe"], env, cwd=disc.folder)
        self.addCleanup(program.kill)
        window = self.wait_for(lambda: self.menu_window(), "the menu's window")
        return program, window

    def menu_window(self):
        """The program's first window: the menu's (hints and boxes come later)."""
        windows = [w for w in self.windows(wm_class="discmenu.exe")
                   if w.get_wm_name() not in ("Default IME", "Message")]
        return min(windows, key=lambda w: w.id, default=None)

    def close(self, program, window):
        left, top, _, _ = self.geometry(window)
        self.xdotool("mousemove", left, top, "key", "alt+F4")
        self.assertEqual(program.wait(30), 0, program.said())

    def assert_pixels(self, left, top, expected):
        for x, y, colour in expected:
            self.wait_for_pixel(left + x, top + y, colour)

    def button_disc(self, *sections, settings=""):
        disc = self.make_disc(buttons_config(*sections, settings=settings, pictures=PICTURES))
        for name, colour in (("button.bmp", NORMAL), ("over.bmp", OVER), ("click.bmp", CLICK)):
            write_bmp(os.path.join(disc.folder, name), BUTTON_WIDTH, BUTTON_HEIGHT, colour)
        return disc

    def first_button(self, window):
        left, top, _, _ = self.geometry(window)
        return left + BUTTON_WIDTH // 2, top + BUTTON_HEIGHT // 2

    def test_caption_size_place_and_pixels(self):
        disc = self.make_disc(
            FRAME + "Color=FF8000\r\nBanner Graphic=banner.bmp\r\nGraphic=logo.bmp\r\n"
            "[Button1]\r\nGraphic=first.bmp\r\n[Button2]\r\nGraphic=second.bmp\r\n")
        for name, size, colour in (("banner.bmp", (120, 20), BANNER), ("logo.bmp", (40, 60), LOGO),
                                   ("first.bmp", (100, 30), FIRST),
                                   ("second.bmp", (80, 50), SECOND)):
            write_bmp(os.path.join(disc.folder, name), *size, colour)
        program, window = self.start(disc)
        self.assertEqual(window.get_wm_name(), "Layout test")
        self.assertTrue(window.get_attributes().override_redirect, "a popup without a frame")
        # MAINICON from the program's resources: Wine hands its 32 by 32 image to X first.
        icon = window.get_full_property(self.x.intern_atom("_NET_WM_ICON"), 0).value
        width, height, pixels = icon_image(os.path.join(RESOURCES, "MAINICON.ico"))
        self.assertEqual((icon[0], icon[1]), (width, height))
        shown = [(value >> 24, value & 0xFFFFFF if value >> 24 else None)
                 for value in icon[2:2 + width * height]]
        self.assertEqual(shown, pixels)
        left, top, width, height = self.geometry(window)
        self.assertEqual((width, height), (162, 122))
        self.assertEqual((left, top), ((SCREEN_WIDTH - 162) // 2, (SCREEN_HEIGHT - 122) // 2))
        self.assert_pixels(left, top, [
            (0, 61, BLACK), (1, 61, WHITE), (2, 61, WHITE), (3, 61, PANEL), (6, 61, SHADOW),
            (8, 61, PANEL), (11, 61, LOGO), (161, 61, BLACK), (160, 61, SHADOW),
            (155, 61, WHITE), (151, 61, PANEL), (130, 61, SECOND), (160, 1, SHADOW),
            (1, 120, SHADOW), (11, 11, BANNER), (130, 30, BANNER), (131, 11, PANEL),
            (11, 31, LOGO), (50, 90, LOGO), (51, 31, FIRST), (150, 60, FIRST),
            (130, 110, SECOND), (51, 111, PANEL)])
        self.close(program, window)

    def test_a_dated_title_replaces_the_plain_one_on_its_day_only(self):
        # Today's and tomorrow's dates, as the program reads the local clock: libfaketime
        # cannot reach the time calls of 32-bit Wine.
        for days, caption in ((0, "Dated"), (1, "Every day")):
            with self.subTest(days=days):
                while True:
                    today = datetime.date.today()
                    day = today + datetime.timedelta(days=days)
                    disc = self.make_disc(
                        f"[settings]\nTitle=Every day\ntitle ({day.month}/{day.day})=Dated\n")
                    program, window = self.start(disc)
                    shown = window.get_wm_name()
                    self.close(program, window)
                    if datetime.date.today() == today:
                        break  # midnight came meanwhile: once more
                self.assertEqual(shown, caption)

    def test_the_captions_bytes_reach_windows_unchanged_in_its_code_page(self):
        disc = self.make_disc("[Settings]\nTitle=Caf\xe9 \x80 men\xfc\n")
        program, window = self.start(disc)
        name = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"),
                                        self.x.intern_atom("UTF8_STRING"))
        self.assertEqual(name.value.decode("utf-8"), "Caf\u00e9 \u20ac men\u00fc")
        self.close(program, window)

    def test_a_bad_colour_shows_the_error_box_then_the_window_as_far_as_built(self):
        disc = self.make_disc(FRAME + "Color=white\r\n")
        program = Program(["discmenu.exe"], wine_environment(self.screen), cwd=disc.folder)
        self.addCleanup(program.kill)
        box = self.wait_for_window(name="Installer")
        self.dismiss_message(box)
        window = self.wait_for_window(name="Layout test")
        left, top, width, height = self.geometry(window)
        self.assertEqual((width, height), (22, 22))  # the frame alone
        self.assert_pixels(left, top, [(0, 0, BLACK), (1, 11, WHITE), (10, 10, SILVER)])
        self.close(program, window)

    def test_the_error_box_quotes_a_value_in_its_words_whatever_its_encoding(self):
        # The same words as the Linux program's box (the shared error texts' unit test).
        words = "Caf\u00e9 \u2013 \u20ac"
        for encoding in ("utf-8", "cp1252", "utf-16"):
            with self.subTest(encoding=encoding):
                disc = self.make_disc(("[Settings]\r\nTitle=Words\r\nColor=" + words +
                                       "\r\n").encode(encoding))
                program = Program(["discmenu.exe"], wine_environment(self.screen), cwd=disc.folder)
                self.addCleanup(program.kill)
                box = self.wait_for_window(name="Installer")
                said = subprocess.run(["wine", BOX_TEXT_PROBE, "Installer"],
                                      env=wine_environment(self.screen), capture_output=True,
                                      check=True).stdout.decode("utf-8")
                self.assertIn(f"'${words}' is not a valid integer value.", said.splitlines())
                self.dismiss_message(box)
                self.close(program, self.wait_for_window(name="Words"))

    def test_a_metafile_banner_is_drawn_at_its_size(self):
        disc = self.make_disc("[Settings]\r\nBanner Graphic=banner.emf\r\n")
        disc.write("banner.emf", enhanced_metafile(120, 20, BANNER))
        program, window = self.start(disc)
        left, top, width, height = self.geometry(window)
        self.assertEqual((width, height), (120, 20))
        # Windows fills a rectangle without an outline short of its right and bottom edges.
        self.assert_pixels(left, top, [(0, 0, BANNER), (60, 10, BANNER), (118, 18, BANNER),
                                       (119, 19, SILVER)])
        self.close(program, window)

    def test_hover_and_pressed_pictures_hand_cursors_and_the_hint(self):
        disc = self.button_disc("Hint=Opens the read-me\r\n", "")
        program, window = self.start(disc)
        left, top, _, _ = self.geometry(window)
        x, y = self.first_button(window)
        self.wait_for_pixel(x, y, NORMAL)
        self.xdotool("mousemove", x, y)
        self.wait_for_pixel(x, y + 10, OVER)
        self.wait_for(lambda: self.shown_cursor() == program_cursor("FINGER.cur"), "the hand")
        hint = self.wait_for(lambda: [w for w in self.windows(wm_class="discmenu.exe")
                                      if w.id != window.id and self.geometry(w)[2] > 1
                                      and self.geometry(w)[1] > y], "the hint")[0]
        hint_left, hint_top, _, _ = self.geometry(hint)
        self.wait_for_pixel(hint_left + 2, hint_top + 2, INFO_BACKGROUND)
        self.xdotool("mousedown", 1)
        self.wait_for_pixel(x, y + 10, CLICK)
        self.wait_for(lambda: self.shown_cursor() == program_cursor("FINGERDOWN.cur"),
                      "the pressed hand")
        self.xdotool("mouseup", 1)
        self.wait_for_pixel(x, y + 10, OVER)
        # Leaving for a place outside the window: the button never stays lit.
        self.xdotool("mousemove", left + BUTTON_WIDTH + 300, y)
        self.wait_for_pixel(x, y + 10, NORMAL)
        self.close(program, window)

    def click(self, window, number=1):
        x, y = self.first_button(window)
        self.xdotool("mousemove", x, y + (number - 1) * BUTTON_HEIGHT)
        self.wait_for_pixel(x, y + (number - 1) * BUTTON_HEIGHT, OVER)
        self.xdotool("click", 1)

    def dismiss_message(self, box):
        left, top, width, height = self.geometry(box)
        name = box.get_wm_name()
        self.xdotool("mousemove", left + width // 2, top + 5, "key", "Return")
        self.wait_for(lambda: not [w for w in self.windows(name=name) if w.id == box.id],
                      "the box to close")

    def test_a_message_box_is_captioned_message_and_enter_ends_it(self):
        disc = self.button_disc("Open=#MessageBox Hello from the disc\r\nSoundEnter=enter.wav\r\n")
        enter = write_tone(os.path.join(disc.folder, "enter.wav"), 0.2, 500)
        program, window = self.start(disc)
        self.click(window)
        box = self.wait_for_window(name="Message")
        self.dismiss_message(box)
        # The menu draws itself again where the box lay. The box took the capture without a
        # word to the button, which keeps its picture; the pointer, which left the button
        # for the box, did not enter it again.
        x, y = self.first_button(window)
        self.wait_for_pixel(x, y, OVER)
        time.sleep(0.5)
        self.assertEqual(disc.played().count(enter), 1, "entered again under the box")
        self.xdotool("mousemove", x, y)
        self.wait_for_pixel(x, y, OVER)
        self.xdotool("mousemove", x + BUTTON_WIDTH + 200, y)
        self.wait_for_pixel(x, y, NORMAL)
        self.close(program, window)

    def test_the_keyboard_moves_among_the_buttons_and_enter_presses(self):
        disc = self.button_disc("Hint=First\r\n", "Hint=Second\r\n",
                                "Hint=Third\r\nSoundClick=click.wav\r\n"
                                "Open=#MessageBox Pressed by a key\r\n",
                                settings="Graphic=logo.bmp\r\n")
        write_bmp(os.path.join(disc.folder, "logo.bmp"), 40, 3 * BUTTON_HEIGHT, LOGO)
        click = write_tone(os.path.join(disc.folder, "click.wav"), 0.3, 600)
        program, window = self.start(disc)
        left, top, _, _ = self.geometry(window)
        # Keys reach the window under the pointer: it rests on the logo, beside the buttons.
        self.xdotool("mousemove", left + 10, top + 10)
        x = left + 40 + BUTTON_WIDTH // 2
        rows = [top + BUTTON_HEIGHT // 2 + n * BUTTON_HEIGHT for n in range(3)]

        def lit(*expected):
            for row, colour in zip(rows, expected):
                self.wait_for_pixel(x, row, colour)

        lit(NORMAL, NORMAL, NORMAL)
        self.xdotool("key", "Tab", "Tab", "Tab")
        lit(NORMAL, NORMAL, OVER)
        hint = self.wait_for(lambda: [w for w in self.windows(wm_class="discmenu.exe")
                                      if w.id != window.id and self.geometry(w)[2] > 1
                                      and w.get_wm_name() != "Message"], "the hint")[0]
        self.assertEqual(self.geometry(hint)[:2], (left + 40, top + 3 * BUTTON_HEIGHT))
        for key, expected in (("Down", (OVER, NORMAL, NORMAL)), ("Up", (NORMAL, NORMAL, OVER)),
                              ("shift+Tab", (NORMAL, OVER, NORMAL))):
            self.xdotool("key", key)
            lit(*expected)
        self.xdotool("key", "Tab", "Return")
        box = self.wait_for_window(name="Message")
        self.assertIn(click, disc.played(), "the click sound played to its end first")
        self.dismiss_message(box)
        # The pointer takes the focus over: onto the first button.
        self.xdotool("mousemove", x, rows[0])
        self.xdotool("mousemove", x + 1, rows[0] + 1)
        lit(OVER, NORMAL, NORMAL)
        self.close(program, window)

    def test_a_screen_reader_reads_the_buttons_and_presses_one(self):
        # Names from the hints' short parts, a picture's file name where there is no hint, a
        # hint as long as the file may hold with control characters in it.
        long_hint = "\x01\x07" + "x" * 1100
        disc = self.button_disc("Hint=Read me|The long part\r\n", "", f"Hint={long_hint}\r\n",
                                "Hint=Say hello\r\nOpen=#MessageBox Pressed by a reader\r\n",
                                settings="Title=Reader test\r\nGraphic=logo.bmp\r\n")
        write_bmp(os.path.join(disc.folder, "logo.bmp"), 40, 4 * BUTTON_HEIGHT, LOGO)
        program, window = self.start(disc)
        left, top, _, _ = self.geometry(window)
        # A reader learns where the keyboard focus goes.
        listener = subprocess.Popen(["wine", ACCESSIBLE_PROBE, "Reader test", "focus", "4"],
                                    env=wine_environment(self.screen), stdout=subprocess.PIPE)
        self.addCleanup(listener.kill)
        self.assertEqual(listener.stdout.readline().strip(), b"listening")
        self.xdotool("mousemove", left + 10, top + 10, "key", "Tab", "Tab")
        self.wait_for_pixel(left + 40 + BUTTON_WIDTH // 2, top + 3 * BUTTON_HEIGHT // 2, OVER)
        events = listener.communicate(timeout=60)[0].decode().split()
        self.assertEqual(events, ["focus", "1", "focus", "2"])

        def read(*press):
            probe = subprocess.run(["wine", ACCESSIBLE_PROBE, "Reader test", *press],
                                   env=wine_environment(self.screen), capture_output=True,
                                   timeout=60)
            return probe.stdout.decode("utf-8").splitlines()

        lines = read("4")
        self.assertEqual(lines[0], "window Reader test")
        children = [line.split(" ", 5) for line in lines[1:] if line.startswith("child ")]
        self.assertEqual([c[1] for c in children], ["1", "2", "3", "4"])
        self.assertEqual({c[2] for c in children}, {"43"}, "push buttons")
        self.assertEqual({c[4] for c in children}, {"Press"})
        self.assertEqual([c[5] for c in children],
                         ["Read me", "button.bmp", long_hint[:1023], "Say hello"])
        focused, hot, focusable = 0x4, 0x80, 0x100000
        states = [int(c[3]) for c in children]
        self.assertEqual(states[1], focusable | focused | hot, "the keyboard's button")
        self.assertEqual(states[:1] + states[2:], [focusable] * 3)
        self.assertEqual(lines[-1], "pressed ok")
        box = self.wait_for_window(name="Message")
        self.dismiss_message(box)
        # A reader that moves the focus: to the third button, lit as the keys would light it.
        self.assertEqual(read("select", "3")[-1], "selected ok")
        self.wait_for_pixel(left + 40 + BUTTON_WIDTH // 2, top + 5 * BUTTON_HEIGHT // 2, OVER)
        self.close(program, window)

    def test_a_missing_file_falls_back_to_the_other_action(self):
        disc = self.button_disc("Open=docs\\missing.txt\r\nOpenAlt=#MessageBox Not there\r\n")
        program, window = self.start(disc)
        self.click(window)
        box = self.wait_for_window(name="Message")
        self.dismiss_message(box)
        self.close(program, window)

    def test_install_goes_through_program_managers_dde_server(self):
        disc = self.button_disc("Open=#Install Setup\r\n")
        disc.write("discmenu.cfg", buttons_config("Open=#Install Setup\r\n", pictures=PICTURES)
                   + "[Setup]\r\nGroup=Disc Tools\r\nTitle=Disc Reader\r\n"
                   "File=C:\\windows\\notepad.exe\r\n")
        program, window = self.start(disc)
        self.click(window)
        pattern = os.path.join(WINEPREFIX, "drive_c", "users", "*", "AppData", "Roaming",
                               "Microsoft", "Windows", "Start Menu", "Programs", "Disc Tools",
                               "Disc Reader.lnk")
        links = self.wait_for(lambda: glob.glob(pattern), "the shortcut")
        self.addCleanup(shutil.rmtree, os.path.dirname(links[0]), True)
        # Creating the group shows its folder, in a window named after it (over the menu).
        self.wait_for_window(name="Disc Tools")

    def test_an_install_that_program_manager_refuses_runs_the_other_action(self):
        # Wine's Program Manager makes the group but refuses an item whose file is missing.
        disc = self.button_disc("Open=#Install Setup\r\nOpenAlt=#MessageBox Refused\r\n")
        disc.write("discmenu.cfg", buttons_config("Open=#Install Setup\r\n"
                                                  "OpenAlt=#MessageBox Refused\r\n",
                                                  pictures=PICTURES)
                   + "[Setup]\r\nGroup=Disc Extras\r\nTitle=Nothing\r\n"
                   "File=C:\\no such program.exe\r\n")
        program, window = self.start(disc)
        self.click(window)
        self.wait_for_window(name="Message")
        group = glob.glob(os.path.join(WINEPREFIX, "drive_c", "users", "*", "AppData", "Roaming",
                                       "Microsoft", "Windows", "Start Menu", "Programs",
                                       "Disc Extras"))
        for folder in group:
            self.addCleanup(shutil.rmtree, folder, True)
            self.assertEqual(os.listdir(folder), [])

    def test_plain_actions_open_through_the_shell(self):
        # Each opens a window over the menu: one program per case.
        for action, program_class, title in (("docs\\readme.txt", "notepad.exe", "readme.txt"),
                                             ("extras", "explorer.exe", "extras")):
            with self.subTest(action=action):
                disc = self.button_disc(f"Open={action}\r\n")
                disc.write("docs/readme.txt", "Read me.\r\n")
                os.mkdir(os.path.join(disc.folder, "extras"))
                program, window = self.start(disc)
                self.click(window)
                self.wait_for(lambda: [w for w in self.windows(wm_class=program_class)
                                       if title in (w.get_wm_name() or "")],
                              f"{program_class} on {title}")
                program.kill()
                stop_wine(self.screen)

    def net_wm_name(self, window):
        name = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"),
                                        self.x.intern_atom("UTF8_STRING"))
        return name.value.decode("utf-8") if name else ""

    def test_a_disc_in_a_folder_named_in_any_language(self):
        # The folder's names hold a letter of the ANSI code page (1252 here) and letters it
        # lacks; the file names its pictures in that code page, its sound and document in UTF-8.
        disc = self.make_disc()
        folder = os.path.join(disc.root, "K\u00e4se", "\u0414\u0438\u0441\u043a")
        os.makedirs(os.path.dirname(folder))
        os.rename(disc.folder, folder)
        disc.folder = folder

        def utf8(text):
            return text.encode("utf-8").decode("latin-1")  # Disc.write's bytes
        disc.write("discmenu.cfg", "[Settings]\r\nTitle=" + utf8("\u0414\u0438\u0441\u043a") +
                   "\r\n[Button1]\r\nGraphic=bilder\\kn\xf6pfe.bmp\r\n"
                   "GraphicOver=bilder\\kn\xf6pfe \xfcber.bmp\r\n"
                   "SoundEnter=" + utf8("kl\u00e4nge\\gl\u00f6ckchen.wav") + "\r\n"
                   "Open=" + utf8("docs\\\u041f\u0440\u043e\u0447\u0442\u0438.txt") + "\r\n")
        for name, colour in (("kn\u00f6pfe.bmp", NORMAL), ("kn\u00f6pfe \u00fcber.bmp", OVER)):
            os.makedirs(os.path.join(folder, "bilder"), exist_ok=True)
            write_bmp(os.path.join(folder, "bilder", name), BUTTON_WIDTH, BUTTON_HEIGHT, colour)
        os.mkdir(os.path.join(folder, "kl\u00e4nge"))
        chime = write_tone(os.path.join(folder, "kl\u00e4nge", "gl\u00f6ckchen.wav"), 0.2, 520)
        os.mkdir(os.path.join(folder, "docs"))
        with open(os.path.join(folder, "docs", "\u041f\u0440\u043e\u0447\u0442\u0438.txt"), "w") as out:
            out.write("Read me.\r\n")
        program, window = self.start(disc)
        self.assertEqual(self.net_wm_name(window), "\u0414\u0438\u0441\u043a")
        self.assertEqual(self.geometry(window)[2:], (BUTTON_WIDTH, BUTTON_HEIGHT))
        x, y = self.first_button(window)
        self.wait_for_pixel(x, y, NORMAL)
        self.xdotool("mousemove", x, y)
        self.wait_for_pixel(x, y, OVER)
        self.wait_for(lambda: chime in disc.played(), "the entering sound")
        self.xdotool("click", 1)
        self.wait_for(lambda: [w for w in self.windows(wm_class="notepad.exe")
                               if "\u041f\u0440\u043e\u0447\u0442\u0438" in self.net_wm_name(w)],
                      "Notepad on the document")
        program.kill()

    def test_close_plays_the_closing_sound_then_ends(self):
        disc = self.button_disc("Open=#Close\r\n", settings="Sound End=end.wav\r\n")
        end = write_tone(os.path.join(disc.folder, "end.wav"), 0.5, 660)
        program, window = self.start(disc)
        self.click(window)
        self.assertEqual(program.wait(30), 0, program.said())
        self.assertIn(end, disc.played(), "the closing sound did not play whole")


if __name__ == "__main__":
    unittest.main()
