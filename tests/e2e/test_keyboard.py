"""The keyboard in the real program on a real X server: nothing lit before the first key, Tab
and the arrows moving the focus from button to button, wrapping, the focused button's over
picture and hint, Enter pressing it (its click sound first, then its message box), and the
pointer taking the focus over."""

import os
import time
import unittest

from testkit.harness import Disc, ScreenTestCase, start_menu, write_bmp, write_tone

PROGRAM = os.environ["DISCMENU_PROGRAM"]
WIDTH, HEIGHT = 100, 40
NORMAL, OVER = (0x30, 0x60, 0x90), (0x90, 0x60, 0x30)
WAIT = 10


def three_buttons(folder):
    """Three buttons one above the other; the third says a message and sounds a click."""
    write_bmp(os.path.join(folder, "button.bmp"), WIDTH, HEIGHT, NORMAL)
    write_bmp(os.path.join(folder, "over.bmp"), WIDTH, HEIGHT, OVER)
    click = write_tone(os.path.join(folder, "click.wav"), 0.4, 600)
    button = "Graphic=button.bmp\r\nGraphicOver=over.bmp\r\n"
    config = ("[Settings]\r\n"
              f"[Button1]\r\n{button}Hint=First\r\n"
              f"[Button2]\r\n{button}Hint=Second\r\n"
              f"[Button3]\r\n{button}Hint=The third one\r\nSoundClick=click.wav\r\n"
              "Open=#MessageBox Pressed by a key\r\n")
    return config, click


class Keyboard(ScreenTestCase):
    def lit(self):
        """Which buttons show their over picture, as a string of 1, 2 and 3."""
        return "".join(str(n + 1) for n in range(3)
                       if self.pixel(self.left + 50, self.top + 20 + n * HEIGHT) == OVER)

    def played(self, disc):
        with open(disc.audio_file, "rb") as audio:
            return audio.read()

    def wait_for(self, condition, describe):
        deadline = time.monotonic() + WAIT
        while not condition():
            if time.monotonic() > deadline:
                self.fail(f"waited in vain for {describe}; lit: {self.lit()!r}")
            time.sleep(0.05)

    def popups(self):
        """The override-redirect windows and the windows named "Message" on the screen."""
        return [(name, geometry.x, geometry.y, window)
                for window, attributes, geometry, name in self.viewable_windows()
                if attributes.override_redirect or name == "Message"]

    def test_tab_arrows_enter_and_the_pointer(self):
        disc = Disc(PROGRAM)
        self.addCleanup(disc.remove)
        config, click = three_buttons(disc.folder)
        disc.write("discmenu.cfg", config)
        self.xdotool("mousemove", 0, 0)
        menu = start_menu(disc, self.screen)
        self.addCleanup(menu.kill)
        window = menu.window()
        self.left, self.top, _, _ = menu.geometry(window)
        self.wait_for_focus(window)
        time.sleep(0.3)
        self.assertEqual(self.lit(), "", "nothing is lit before a key")

        self.xdotool("key", "Tab", "Tab", "Tab")
        self.wait_for(lambda: self.lit() == "3", "the third button lit")
        # Its hint, after the usual pause, below the button's bottom-left corner.
        self.wait_for(lambda: [p for p in self.popups() if p[0] != "Message"], "the hint")
        hint = [p for p in self.popups() if p[0] != "Message"][0]
        self.assertEqual(hint[1:3], (self.left, self.top + 3 * HEIGHT))

        for keys, lit in ((["Down"], "1"), (["Up"], "3"), (["shift+Tab"], "2"),
                          (["Right", "Right"], "1"), (["Left"], "3")):
            self.xdotool("key", *keys)
            self.wait_for(lambda: self.lit() == lit, f"button {lit} lit after {keys}")

        self.xdotool("key", "Return")
        self.wait_for(lambda: [p for p in self.popups() if p[0] == "Message"], "the message box")
        # The click sound plays to its end before the box; SDL writes it out at its own pace.
        self.wait_for(lambda: click in self.played(disc), "the click sound, whole")
        self.wait_for_focus([p for p in self.popups() if p[0] == "Message"][0][3])
        self.xdotool("key", "Return")
        self.wait_for(lambda: not [p for p in self.popups() if p[0] == "Message"],
                      "the box gone at Enter")
        # Drawn again where the box lay; had the key's release clicked, another box would
        # hold the menu and nothing below would light.
        self.wait_for(lambda: self.lit() == "3", "the third button lit after the box")

        # The pointer takes the focus: onto the second button.
        self.xdotool("mousemove", self.left + 50, self.top + HEIGHT + 20)
        self.xdotool("mousemove", self.left + 51, self.top + HEIGHT + 21)
        self.wait_for(lambda: self.lit() == "2", "the second button lit under the pointer")
        self.xdotool("key", "Tab")
        self.wait_for(lambda: self.lit() == "3", "Tab going on from the pointer's button")

        menu.request_close(window)
        self.assertEqual(menu.wait(), 0)


if __name__ == "__main__":
    unittest.main()
