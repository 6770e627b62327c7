"""Discs made to hurt: devices and a sparse giant in place of pictures, a folder of 100,000
names matched without regard to case, link loops, very long and deep names, a configuration
of 10,000 buttons and one rewritten while it is read. Each gives the menu's defined answer
(the error box, or the window as far as it can be built), with no crash, no hang and no
memory spike; a request to end then ends it with status 0."""

import os
import signal
import struct
import subprocess
import sys
import threading
import time
import unittest

from Xlib import X

from testkit.harness import Disc, ScreenTestCase, write_bmp

PROGRAM = os.environ["DISCMENU_PROGRAM"]
WAIT = 20  # seconds: how long anything may take to show before the test gives up
LARGEST_PEAK_MB = 512
BUTTON = (100, 40)


def button(disc, name="b.bmp"):
    path = os.path.join(disc.folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_bmp(path, *BUTTON, (0x30, 0x60, 0x90))


def big_button(disc):
    """4 MB decoded: every button's own copy would take 4 GB."""
    write_bmp(os.path.join(disc.folder, "big.bmp"), 1000, 1000, (0x30, 0x60, 0x90))


def sparse_giant(disc):
    """4 GB on paper, a few bytes on the disc: 65,535 by 65,535 pixels of 8 bits."""
    button(disc)
    path = os.path.join(disc.folder, "giant.bmp")
    header = b"BM" + struct.pack("<IHHI", 0, 0, 0, 54 + 1024)
    info = struct.pack("<IiiHHIIiiII", 40, 65535, 65535, 1, 8, 0, 0, 2835, 2835, 256, 0)
    with open(path, "wb") as out:
        out.write(header + info)
        out.truncate(4 << 30)


def crowded_folder(disc):
    folder = os.path.join(disc.folder, "pictures")
    os.mkdir(folder)
    for number in range(100000):
        open(os.path.join(folder, f"picture{number:06d}.bmp"), "wb").close()
    button(disc, "pictures/button.bmp")


def link_loops(disc):
    button(disc)
    os.symlink("loop", os.path.join(disc.folder, "loop"))
    os.symlink(".", os.path.join(disc.folder, "here"))
    os.symlink("b", os.path.join(disc.folder, "a"))
    os.symlink("a", os.path.join(disc.folder, "b"))


def deep_folders(disc):
    path = os.path.join(*[f"f{level}" for level in range(100)], "deep.bmp")
    button(disc, path)


def device(target, name):
    def make(disc):
        if name != "b.bmp":
            button(disc)
        os.symlink(target, os.path.join(disc.folder, name))
    return make


DEEP_NAME = "\\".join(f"F{level}" for level in range(100)) + "\\DEEP.BMP"
CROWDED = "".join(f"[Button{n}]\r\nGraphic=PICTURES\\BUTTON.BMP\r\nGraphicOver=PICTURES\\OVER.BMP\r\n"
                  "SoundEnter=PICTURES\\ENTER.WAV\r\n" for n in range(1, 6))
TEN_THOUSAND = "".join(f"[Button{n}]\r\nGraphic=b.bmp\r\nHint=Button {n}\r\n"
                       f"Open=#MessageBox {n}\r\n" for n in range(1, 10001))

# (name, how the disc is made, its configuration, the window it shows first, its caption
# for the main window)
CASES = [
    ("a picture that is /dev/zero", device("/dev/zero", "zero.bmp"),
     "[Settings]\r\nBanner Graphic=zero.bmp\r\n[Button1]\r\nGraphic=b.bmp\r\n", "error box"),
    ("a picture that is /dev/urandom", device("/dev/urandom", "random.emf"),
     "[Settings]\r\nGraphic=random.emf\r\n[Button1]\r\nGraphic=b.bmp\r\n", "error box"),
    ("a button picture that is /dev/zero", device("/dev/zero", "b.bmp"),
     "[Settings]\r\n[Button1]\r\nGraphic=b.bmp\r\n", "error box"),
    ("a configuration that is /dev/zero", device("/dev/zero", "discmenu.cfg"), None, ""),
    ("a sound that is /dev/urandom", device("/dev/urandom", "s.wav"),
     "[Settings]\r\nTitle=Sound\r\nSound Start=s.wav\r\n[Button1]\r\nGraphic=b.bmp\r\n"
     "SoundEnter=s.wav\r\n", "Sound"),
    ("a sparse 4 GB bitmap of 65535 by 65535", sparse_giant,
     "[Settings]\r\nBanner Graphic=giant.bmp\r\n[Button1]\r\nGraphic=b.bmp\r\n", "error box"),
    ("100,000 names matched without regard to case", crowded_folder,
     "[Settings]\r\nTitle=Crowded\r\nBanner Graphic=PICTURES\\MISSING.BMP\r\n" + CROWDED,
     "Crowded"),
    ("link loops on the way", link_loops,
     "[Settings]\r\nTitle=Loops\r\nBanner Graphic=LOOP\\LOOP\\x.bmp\r\nGraphic=" +
     "HERE\\" * 200 + "B.BMP\r\nSound Start=A\\B\\s.wav\r\n[Button1]\r\nGraphic=b.bmp\r\n"
     "GraphicOver=A\\x.bmp\r\n", "Loops"),
    ("a name of 4096 bytes and one of 100 folders", deep_folders,
     "[Settings]\r\nTitle=Deep\r\nBanner Graphic=" + "x" * 4096 + ".bmp\r\n"
     f"[Button1]\r\nGraphic={DEEP_NAME}\r\nGraphicOver=" + "y\\" * 2048 + "\r\n", "Deep"),
    ("500 buttons naming one bitmap of 1000 by 1000", big_button,
     "[Settings]\r\nTitle=Five hundred\r\n" + "".join(
         f"[Button{n}]\r\nGraphic=big.bmp\r\nGraphicOver=big.bmp\r\n" for n in range(1, 501)),
     "Five hundred"),
    ("a configuration of 1 MB with 10,000 buttons", button,
     ("[Settings]\r\nTitle=Ten thousand\r\n" + TEN_THOUSAND).ljust(1 << 20, ";"),
     "Ten thousand"),
]


class HostileDiscs(ScreenTestCase):
    def viewable(self):
        """The captions of the program's viewable windows."""
        connection = self.screen.connection
        captions = []
        for window in connection.screen().root.query_tree().children:
            wm_class = window.get_wm_class()
            if not wm_class or wm_class[1] != "Installer" or \
                    window.get_attributes().map_state != X.IsViewable:
                continue
            name = window.get_full_property(connection.intern_atom("_NET_WM_NAME"), 0)
            captions.append(name.value.decode() if name else "")
        return captions

    def run_disc(self, make, config, shown):
        """Starts the disc's menu and waits until shown(captions) holds for its windows; then
        a request to end. Returns the exit status, the seconds until shown and the menu's
        peak memory in MB."""
        disc = Disc(PROGRAM)
        self.addCleanup(disc.remove)
        make(disc)
        if config is not None:
            disc.write("discmenu.cfg", config)
        env = dict(os.environ, DISPLAY=self.screen.name, SDL_AUDIODRIVER="dummy")
        started = time.monotonic()
        process = subprocess.Popen([disc.program], cwd=disc.root, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        while not shown(self.viewable()):
            if process.poll() is not None:
                self.fail(f"ended with {process.returncode}: {process.stderr.read().decode()}")
            self.assertLess(time.monotonic() - started, WAIT, f"{self.viewable()} shown")
            time.sleep(0.01)
        seconds = time.monotonic() - started
        process.send_signal(signal.SIGTERM)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        return process.returncode, seconds, usage.ru_maxrss / 1024

    def test_each_disc_gets_its_defined_answer(self):
        for name, make, config, shows in CASES:
            with self.subTest(disc=name):
                wanted = "Installer" if shows == "error box" else shows
                status, seconds, peak = self.run_disc(make, config,
                                                      lambda captions: wanted in captions)
                print(f"{name}: {shows or 'the window'} after {seconds:.2f} s, "
                      f"peak {peak:.0f} MB", file=sys.stderr)
                self.assertEqual(status, 0)
                self.assertLess(peak, LARGEST_PEAK_MB)

    def test_a_configuration_rewritten_every_millisecond_while_it_is_read(self):
        # A careless writer: truncated, then written, so a reading may find any part of
        # either text. Whatever it found builds the window.
        texts = ["[Settings]\r\nTitle=One\r\n[Button1]\r\nGraphic=b.bmp\r\n",
                 "[Settings]\r\nTitle=Two and more\r\nBorder=On\r\n[Button1]\r\n"
                 "Graphic=b.bmp\r\n[Button2]\r\nGraphic=b.bmp\r\nHint=Two\r\n"]
        for round in range(5):
            with self.subTest(round=round):
                stop = threading.Event()

                def rewrite(path):
                    written = 0
                    while not stop.is_set():
                        with open(path, "w") as out:
                            out.write(texts[written % 2])
                        written += 1
                        time.sleep(0.001)

                def make(disc):
                    button(disc)
                    path = disc.write("discmenu.cfg", texts[0])
                    thread = threading.Thread(target=rewrite, args=(path,), daemon=True)
                    thread.start()
                    self.addCleanup(thread.join)
                    self.addCleanup(stop.set)

                try:
                    status, seconds, peak = self.run_disc(
                        make, None, lambda captions: bool(set(captions) - {"Installer"}))
                finally:
                    stop.set()
                print(f"rewritten configuration: the window after {seconds:.2f} s, "
                      f"peak {peak:.0f} MB", file=sys.stderr)
                self.assertEqual(status, 0)
                self.assertLess(peak, LARGEST_PEAK_MB)


if __name__ == "__main__":
    unittest.main(verbosity=2)
