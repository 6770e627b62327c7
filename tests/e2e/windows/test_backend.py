"""The Win32 backend alone under Wine: the popup window, its pixels, the pointer's leaving
under a capture taken without a button, double-clicks by Windows' rule, the hint that input
passes through, the hand cursors from the program's resources, one-shot timers, Alt+F4."""

import os
import unittest

from testkit.harness import program_cursor
from testkit.wine import Program, WineScreenTestCase, wine_environment

PROBE = os.environ["BACKEND_PROBE"]
RED, BLUE, GREEN = (0xD0, 0x20, 0x20), (0x20, 0x20, 0xD0), (0x20, 0xD0, 0x20)



class Win32Backend(WineScreenTestCase):
    def setUp(self):
        self.xdotool("mousemove", 900, 700)
        self.probe = Program([PROBE], wine_environment(self.screen))
        self.addCleanup(self.probe.kill)
        self.probe.expect("timer 1")
        self.window = self.wait_for_window("Backend probe")

    def test_window_pixels_and_hint(self):
        self.assertEqual(self.geometry(self.window), (100, 100, 300, 200))
        self.wait_for_pixel(101, 101, RED)
        self.wait_for_pixel(398, 298, BLUE)
        hints = [w for w in self.windows(wm_class="backend_probe.exe")
                 if self.geometry(w) == (120, 250, 100, 20)]
        self.assertEqual(len(hints), 1, "the hint at (20, 150) of the client area")
        self.wait_for_pixel(125, 255, GREEN)

    def test_leaving_under_a_capture_without_a_button(self):
        self.xdotool("mousemove", 150, 150)
        self.probe.expect("move 50 50", "held 0")
        self.wait_for(lambda: self.shown_cursor() == program_cursor("FINGER.cur"), "the hand")
        self.xdotool("mousemove", 600, 600)
        self.probe.expect("left 500 500", "held 0")

    def test_press_capture_outside_and_double_click(self):
        self.xdotool("mousemove", 150, 150)
        self.probe.expect("held 0")
        self.xdotool("mousedown", 1)
        self.probe.expect("down 50 50")
        self.wait_for(lambda: self.shown_cursor() == program_cursor("FINGERDOWN.cur"),
                      "the pressed hand")
        # With the button held the capture brings the movement outside and the release.
        self.xdotool("mousemove", 450, 350)
        self.probe.expect("move 350 250")
        self.xdotool("mouseup", 1)
        self.probe.expect("up 350 250")
        self.xdotool("mousemove", 160, 160)
        self.probe.expect("move 60 60")
        self.xdotool("click", "--repeat", 3, "--delay", 100, 1)
        lines = self.probe.expect("down 60 60", "up 60 60", "down2 60 60", "up 60 60",
                                  "down 60 60", "up 60 60")
        self.assertNotIn("down2 60 60", lines[:-4], "the third quick press is a single one")

    def test_input_on_the_hint_goes_to_the_window_beneath(self):
        self.xdotool("mousemove", 130, 260)
        self.probe.expect("move 30 160")
        self.xdotool("click", 1)
        self.probe.expect("down 30 160", "up 30 160")

    def test_alt_f4_asks_the_window_to_close(self):
        self.xdotool("mousemove", 150, 150)
        self.probe.expect("held 0")
        self.xdotool("key", "alt+F4")
        self.probe.expect("close")
        self.assertEqual(self.probe.wait(), 0, self.probe.said())


if __name__ == "__main__":
    unittest.main()
