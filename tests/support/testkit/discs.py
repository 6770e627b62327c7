"""What the author's tool's tests share: throwaway disc folders with small pictures, sounds
and metafiles made on the spot, and running the tool on them."""

import configparser
import json
import os
import shutil
import struct
import subprocess
import tempfile
import time
import wave

from PIL import Image

from testkit import harness

AUTHOR = os.environ.get("DISCMENU_AUTHOR", "")
PREVIEW_WAIT = 10  # seconds: how long the screen may take to show what the preview shows
SOURCE = os.path.join(os.path.dirname(__file__), "..", "..", "..")
DEMO = os.path.abspath(os.path.join(SOURCE, "examples", "demo"))


def bmp(width, height, rgb=(200, 30, 30)):
    """A 24-bit bitmap of one colour."""
    return harness.bmp(width, height, rgb)


def emf(frame_hundredths_mm, device_pixels, device_mm):
    """An enhanced metafile of nothing but its header and end, with the frame (in 0.01 mm)
    and the reference device given."""
    end = struct.pack("<IIIII", 14, 20, 0, 16, 20)
    size = 88 + len(end)
    header = struct.pack("<II4i4iIIIIHHIII2i2i", 1, 88, 0, 0, 10, 10,
                         0, 0, frame_hundredths_mm, frame_hundredths_mm,
                         0x464D4520, 0x10000, size, 2, 1, 0, 0, 0, 0,
                         device_pixels, device_pixels, device_mm, device_mm)
    return header + end


def wav(seconds=0.05, rate=22050):
    import io
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"\x10\x00" * int(seconds * rate))
    return out.getvalue()


def Disc(config=None, files=()):  # noqa: N802 (made as the disc class is)
    """A disc folder of old files without the program, as the author's tool reads one."""
    return harness.Disc(None, config, files=files, aged=True)


def windows_stand_in(path, version=(1, 0, 0)):
    """A stand-in for the Windows program: a PE header for x86-64 and the fixed part of a
    version resource, nothing to run."""
    major, minor, patch = version
    pe = b"MZ" + bytes(58) + struct.pack("<I", 64) + b"PE\0\0" + struct.pack("<H", 0x8664)
    fixed = struct.pack("<IIII", 0xFEEF04BD, 0x10000, (major << 16) | minor, patch << 16)
    with open(path, "wb") as f:
        f.write(pe + bytes(64) + fixed + bytes(32))
    return path


def run(*args, env=None, cwd=None, timeout=60):
    """The tool's exit status, standard output and standard error."""
    done = subprocess.run([AUTHOR, *map(str, args)], capture_output=True, timeout=timeout,
                          env=env, cwd=cwd)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def check(folder):
    """The exit status and the findings of check --json."""
    status, out, err = run("check", folder, "--json")
    assert status in (0, 1), f"check could not run ({status}): {err}"
    return status, json.loads(out)["findings"]


def problems(findings):
    return [f for f in findings if f["severity"] != "note"]


def button_centres(folder):
    """Each button's middle in the window, from the pictures' sizes and the frame, as the
    layout places them."""
    config = configparser.ConfigParser(interpolation=None)
    config.read(os.path.join(folder, "discmenu.cfg"), encoding="latin-1")

    def size(name):
        if not name:
            return 0, 0
        from PIL import Image
        return Image.open(os.path.join(folder, name.replace("\\", "/"))).size

    settings = config["Settings"]
    bevels = sum(settings.get(key, "").lower() in ("raised", "lowered")
                 for key in ("OutsideBevel", "InsideBevel"))
    inset = bevels * (int(settings.get("BevelWidth", "1")) + int(settings.get("BorderWidth", "0")))
    origin = inset + (1 if settings.get("Border", "").lower() == "on" else 0)
    banner = size(settings.get("Banner Graphic"))
    logo = size(settings.get("Graphic"))
    centres, y, n = [], origin + banner[1], 1
    while f"Button{n}" in config:
        width, height = size(config[f"Button{n}"]["Graphic"])
        centres.append((origin + logo[0] + width // 2, y + height // 2))
        y += height
        n += 1
    return centres


class PreviewTestCase(harness.ScreenTestCase):
    """Tests that hold the author's tool's preview to the real program (DISCMENU_PROGRAM) on
    the test's screen, pixel for pixel."""

    def setUp(self):
        self.out = tempfile.mkdtemp(prefix="discmenu-preview-")
        self.addCleanup(shutil.rmtree, self.out, True)

    def disc(self, folder=None, config=None, files=()):
        disc = harness.Disc(os.environ["DISCMENU_PROGRAM"], config)
        self.addCleanup(disc.remove)
        if folder:
            shutil.copytree(folder, disc.folder, dirs_exist_ok=True)
        for name, content in files:
            disc.write(name, content)
        return disc

    def preview(self, disc, *options, status=0):
        png = os.path.join(self.out, "menu.png")
        got, out, err = run("preview", disc.folder, "-o", png, *options)
        self.assertEqual(got, status, err)
        return png

    def differences(self, png, left, top):
        """The pixels of the PNG that the screen shows otherwise, with the window's corner at
        (left, top); transparent pixels are the screen's own."""
        expected = Image.open(png).convert("RGBA")
        shot = self.screenshot().crop((left, top, left + expected.width, top + expected.height))
        wrong = 0
        for (r, g, b, a), seen in zip(expected.getdata(), shot.getdata()):
            if a and (r, g, b) != seen:
                wrong += 1
        return wrong

    def assert_shows(self, png, left, top):
        deadline = time.monotonic() + PREVIEW_WAIT
        while True:
            wrong = self.differences(png, left, top)
            if wrong == 0:
                return
            if time.monotonic() > deadline:
                self.fail(f"{wrong} pixels differ from {os.path.basename(png)}")
            time.sleep(0.1)
