"""Two picture buttons on a real X server, driven by xdotool: the pictures on the screen,
the pointer shapes the server shows, the pointer grab, double-clicks and the tooltip."""

import os
import subprocess
import time
import unittest

from Xlib import X

from testkit.harness import OutputLines, ScreenTestCase, program_cursor, shown_cursor

PROBE = os.environ["FANCYBUTTON_PROBE"]

# The probe's form lies at (100, 100); A at (20, 20) and B at (20, 60) on it, 120 by 40.
A_CENTRE = (180, 140)
B_CENTRE = (180, 180)
A_NORMAL, A_OVER, A_CLICK = (0xD0, 0x20, 0x20), (0x20, 0xD0, 0x20), (0x20, 0x20, 0xD0)
B_NORMAL, B_OVER = (0x80, 0x20, 0x20), (0x20, 0x80, 0x20)
INFO_BACKGROUND = (0xFF, 0xFF, 0xE1)
HAND_BELOW_HOT_SPOT = 26  # rows of the hand below its hot spot: the tooltip goes under them
WAIT = 10  # seconds: how long anything may take to show before the test gives up



class Probe:
    """The probe program on the screen, with the lines it writes."""

    def __init__(self, screen):
        env = dict(os.environ, DISPLAY=screen.name, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen([PROBE], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        self.output = OutputLines(self.process.stdout)
        self.seen = []

    def expect(self, *wanted):
        """Waits for the lines wanted, in order, and returns every line read meanwhile."""
        got = self.output.expect(wanted, WAIT)
        self.seen += got
        return got

    def pending(self):
        """The lines written since the last look."""
        got = self.output.pending()
        self.seen += got
        return got

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        return self.process.wait(WAIT)


class FancyButtons(ScreenTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.x = cls.screen.connection
        cls.root = cls.x.screen().root
        # XFixes answers a client only once it has said which version it speaks.
        cls.x.xfixes_query_version()

    def wait_for_pixel(self, x, y, colour):
        deadline = time.monotonic() + WAIT
        while self.pixel(x, y) != colour:
            if time.monotonic() > deadline:
                self.assertEqual(self.pixel(x, y), colour, f"at {x},{y}")
            time.sleep(0.05)

    def shown_cursor(self):
        return shown_cursor(self.x, self.root)

    def wait_for_cursor(self, name):
        wanted = program_cursor(name)
        deadline = time.monotonic() + WAIT
        while self.shown_cursor() != wanted:
            if time.monotonic() > deadline:
                shown = self.shown_cursor()
                self.fail(f"the server shows a {shown[0]}x{shown[1]} cursor with its hot spot at "
                          f"{shown[2]},{shown[3]}, not {name}")
            time.sleep(0.05)

    def pointer_grabbed(self):
        """Whether some client holds the pointer grab: ours is the only one that could."""
        status = self.root.grab_pointer(False, X.PointerMotionMask, X.GrabModeAsync,
                                        X.GrabModeAsync, X.NONE, X.NONE, X.CurrentTime)
        if status == X.GrabSuccess:
            self.x.ungrab_pointer(X.CurrentTime)
        self.x.sync()
        return status == X.AlreadyGrabbed

    def probe_window(self):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            for window in self.root.query_tree().children:
                wm_class = window.get_wm_class()
                if wm_class and wm_class[1] == "FancyProbe" and \
                        window.get_attributes().map_state == X.IsViewable:
                    return window
            time.sleep(0.05)
        self.fail("no probe window appeared")

    def tooltips(self):
        """The override-redirect windows on the screen, as (left, top, width, height)."""
        found = []
        for window in self.root.query_tree().children:
            attributes = window.get_attributes()
            if attributes.override_redirect and attributes.map_state == X.IsViewable:
                geometry = window.get_geometry()
                found.append((geometry.x, geometry.y, geometry.width, geometry.height))
        return found

    def wait_for_tooltip(self):
        deadline = time.monotonic() + WAIT
        while not self.tooltips():
            if time.monotonic() > deadline:
                self.fail("no tooltip appeared")
            time.sleep(0.05)
        return self.tooltips()[0]

    def test_hover_press_click_double_click_tooltip_and_leaving(self):
        probe = Probe(self.screen)
        self.addCleanup(probe.stop)
        window = self.probe_window()
        self.wait_for_pixel(*A_CENTRE, A_NORMAL)

        # Onto A: the hover picture, the hand, and the pointer grabbed.
        self.xdotool("mousemove", *A_CENTRE)
        probe.expect("enter A")
        self.wait_for_pixel(*A_CENTRE, A_OVER)
        self.wait_for_cursor("FINGER.cur")
        self.assertTrue(self.pointer_grabbed())

        # Resting there brings the tooltip under the hand; it takes neither the focus nor the
        # grab, so A stays hovered.
        left, top, width, height = self.wait_for_tooltip()
        self.assertEqual((left, top), (A_CENTRE[0], A_CENTRE[1] + HAND_BELOW_HOT_SPOT))
        self.wait_for_pixel(left + 2, top + height // 2 - 4, INFO_BACKGROUND)
        self.assertEqual(self.pixel(left, top), (0, 0, 0))
        self.assertEqual(self.x.get_input_focus().focus, window)
        self.assertTrue(self.pointer_grabbed())
        self.assertEqual(probe.pending(), [])

        # A press: the pressed picture and the pressing hand; the tooltip goes.
        self.xdotool("mousedown", 1)
        probe.expect("down A")
        self.wait_for_pixel(*A_CENTRE, A_CLICK)
        self.wait_for_cursor("FINGERDOWN.cur")
        self.assertEqual(self.tooltips(), [])

        # The release clicks, and A is hovered again.
        self.xdotool("mouseup", 1)
        probe.expect("click A", "up A")
        self.wait_for_pixel(*A_CENTRE, A_OVER)
        self.wait_for_cursor("FINGER.cur")

        # A right click in between, so that the next press cannot pair with the last one.
        self.xdotool("click", 3)
        probe.expect("rdown A", "rup A")
        # A double-click: one click, then the double-click's own press.
        self.xdotool("click", "--repeat", 2, "--delay", 100, 1)
        got = probe.expect("down A", "click A", "up A", "dblclick A", "down2 A", "up A")
        self.assertEqual(got.count("click A"), 1)
        self.wait_for_pixel(*A_CENTRE, A_OVER)
        self.wait_for_cursor("FINGER.cur")

        # Down onto B: A leaves at that movement, and B enters only at the next.
        self.xdotool("mousemove", *B_CENTRE)
        probe.expect("exit A")
        self.wait_for_pixel(*A_CENTRE, A_NORMAL)
        time.sleep(0.3)
        self.assertEqual(probe.pending(), [])
        self.xdotool("mousemove", B_CENTRE[0], B_CENTRE[1] + 1)
        probe.expect("enter B")
        self.wait_for_pixel(*B_CENTRE, B_OVER)

        # Off the window: B leaves and the grab ends.
        self.xdotool("mousemove", 700, 600)
        probe.expect("exit B")
        self.wait_for_pixel(*B_CENTRE, B_NORMAL)
        self.assertFalse(self.pointer_grabbed())
        self.assertNotIn("enter A", probe.seen[1:])

        self.assertEqual(probe.stop(), 0, probe.process.stderr.read())

    def test_a_lost_focus_ends_the_grab_and_leaving_without_one_still_leaves(self):
        probe = Probe(self.screen)
        self.addCleanup(probe.stop)
        self.probe_window()
        self.wait_for_pixel(*A_CENTRE, A_NORMAL)
        self.xdotool("mousemove", *A_CENTRE)
        probe.expect("enter A")
        self.wait_for_pixel(*A_CENTRE, A_OVER)
        self.assertTrue(self.pointer_grabbed())

        # Another client takes the keyboard focus away: the grab ends without a word to A,
        # which keeps its picture.
        self.x.set_input_focus(X.NONE, X.RevertToNone, X.CurrentTime)
        self.x.sync()
        deadline = time.monotonic() + WAIT
        while self.pointer_grabbed():
            self.assertLess(time.monotonic(), deadline, "the grab outlived the focus")
            time.sleep(0.05)
        self.assertEqual(self.pixel(*A_CENTRE), A_OVER)

        # The next movement over A enters it again; without the focus no grab can be had.
        self.xdotool("mousemove", A_CENTRE[0] + 1, A_CENTRE[1])
        probe.expect("enter A")
        self.assertFalse(self.pointer_grabbed())
        # The tooltip that comes leaves the focus where it was.
        self.wait_for_tooltip()
        self.assertEqual(self.x.get_input_focus().focus, X.NONE)

        # Leaving the window is then seen only as the pointer leaving it: A leaves all the same.
        self.xdotool("mousemove", 700, 600)
        probe.expect("exit A")
        self.wait_for_pixel(*A_CENTRE, A_NORMAL)
        self.assertEqual(probe.pending(), [])
        self.assertEqual(probe.stop(), 0, probe.process.stderr.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)
