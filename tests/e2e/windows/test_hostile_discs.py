"""Discs made to hurt, for the Windows program under Wine: five hundred buttons naming one
bitmap of 1000 by 1000 within bounded memory, a picture too large for any memory answered
with the class library's own words, and requests to end while the window shows,
while a message box shows and while a heavy picture is being made. A request to end is what
taskkill sends without /F, the counterpart of the signal that ends the Linux program: a
WM_CLOSE to each of the program's windows. The menu closes as its window's close does, with
status 0 and its closing sound."""

import os
import struct
import subprocess
import sys
import unittest

from testkit.harness import Disc, buttons_config, write_bmp, write_slow_wmf, write_tone
from testkit.wine import Program, WineScreenTestCase, shared_environment, stop_wine, wine_environment

PROGRAM = os.environ["DISCMENU_EXE"]
BOX_TEXT_PROBE = os.environ["BOX_TEXT_PROBE"]
LARGEST_PEAK_MB = 512
NORMAL, OVER = (0x30, 0x60, 0x90), (0x90, 0x60, 0x30)
BUTTON_WIDTH, BUTTON_HEIGHT = 100, 40


def peak_mb(pid):
    """The most memory the process has held, from Linux's own count: a Windows program under
    Wine is a process of the machine."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise AssertionError(f"no peak memory for process {pid}")


class HostileDiscs(WineScreenTestCase):
    def setUp(self):
        self.addCleanup(stop_wine, self.screen)

    def make_disc(self, config):
        disc = Disc(PROGRAM, config, name="discmenu.exe")
        disc.home = disc.capture_sound()
        self.addCleanup(disc.remove)
        write_bmp(os.path.join(disc.folder, "button.bmp"), BUTTON_WIDTH, BUTTON_HEIGHT, NORMAL)
        return disc

    def start(self, disc, **env):
        """The menu with the pointer away from it; returns the program and its window."""
        self.xdotool("mousemove", 1, 1)
        env = wine_environment(self.screen, HOME=disc.home,
                               WINEDLLOVERRIDES=shared_environment()["WINEDLLOVERRIDES"]
                               + ";winepulse.drv=d", **env)
        program = Program(["discmenu.exe"], env, cwd=disc.folder)
        self.addCleanup(program.kill)
        window = self.wait_for(self.menu_window, "the menu's window")
        return program, window

    def menu_window(self):
        windows = [w for w in self.windows(wm_class="discmenu.exe")
                   if w.get_wm_name() not in ("Default IME", "Message")]
        return min(windows, key=lambda w: w.id, default=None)

    def request_end(self):
        subprocess.run(["wine", "taskkill", "/im", "discmenu.exe"],
                       env=wine_environment(self.screen), capture_output=True, check=True)

    def test_five_hundred_buttons_of_one_large_bitmap_take_bounded_memory(self):
        disc = self.make_disc("[Settings]\r\nTitle=Five hundred\r\n" + "".join(
            f"[Button{n}]\r\nGraphic=big.bmp\r\nGraphicOver=big.bmp\r\n" for n in range(1, 501)))
        write_bmp(os.path.join(disc.folder, "big.bmp"), 1000, 1000, NORMAL)
        program, window = self.start(disc)
        left, top, _, _ = self.geometry(window)
        self.wait_for_pixel(left + 5, top + 5, NORMAL)
        peak = peak_mb(program.process.pid)
        print(f"500 buttons of one 1000 by 1000 bitmap: peak {peak:.0f} MB", file=sys.stderr)
        self.assertLess(peak, LARGEST_PEAK_MB)
        self.request_end()
        self.assertEqual(program.wait(30), 0, program.said())

    def test_a_picture_beyond_any_memory_says_out_of_system_resources(self):
        # 4 GB on paper, a few bytes on the disc: 65,535 by 65,535 pixels of 8 bits.
        disc = self.make_disc("[Settings]\r\nTitle=Giant\r\nBanner Graphic=giant.bmp\r\n"
                              "[Button1]\r\nGraphic=button.bmp\r\n")
        header = b"BM" + struct.pack("<IHHI", 0, 0, 0, 54 + 1024)
        info = struct.pack("<IiiHHIIiiII", 40, 65535, 65535, 1, 8, 0, 0, 2835, 2835, 256, 0)
        with open(os.path.join(disc.folder, "giant.bmp"), "wb") as out:
            out.write(header + info)
            out.truncate(4 << 30)
        program, _ = self.start(disc)
        box = self.wait_for_window(name="Installer")
        said = subprocess.run(["wine", BOX_TEXT_PROBE, "Installer"],
                              env=wine_environment(self.screen), capture_output=True,
                              check=True).stdout.decode("utf-8")
        self.assertIn("Out of system resources.", said.splitlines())
        left, top, width, _ = self.geometry(box)
        self.xdotool("mousemove", left + width // 2, top + 5, "key", "Return")
        self.wait_for_window(name="Giant")  # as far as it was built: before the banner
        self.request_end()
        self.assertEqual(program.wait(30), 0, program.said())

    def test_a_request_to_end_closes_the_menu_whatever_shows(self):
        for showing in ("nothing else", "a message box", "a picture being made"):
            with self.subTest(showing=showing):
                # The second button's picture is made for as long as a minute (its playing
                # time so set for the test), while the rest of the window shows.
                disc = self.make_disc(buttons_config(
                    "Open=#MessageBox Hello\r\n", "", settings="Sound End=end.wav\r\n")
                    .replace("[Button2]\r\nGraphic=button.bmp", "[Button2]\r\nGraphic=heavy.wmf"))
                write_slow_wmf(os.path.join(disc.folder, "heavy.wmf"), 2000, 2000,
                               polygons=2000 if showing == "a picture being made" else 1,
                               points=1000)
                end = write_tone(os.path.join(disc.folder, "end.wav"), 0.3, 660)
                program, window = self.start(disc, DISCMENU_PLAYING_TIME_MS="60000")
                left, top, _, _ = self.geometry(window)
                x, y = left + BUTTON_WIDTH // 2, top + BUTTON_HEIGHT // 2
                self.wait_for_pixel(x, y, NORMAL)
                if showing == "a message box":
                    self.xdotool("mousemove", x, y, "click", 1)
                    self.wait_for_window(name="Message")
                self.request_end()
                self.assertEqual(program.wait(30), 0, program.said())
                self.assertIn(end, disc.played(), "the closing sound did not play")
                stop_wine(self.screen)


if __name__ == "__main__":
    unittest.main()
