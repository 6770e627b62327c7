"""What the end-to-end tests share: a virtual X server of their own, a throwaway disc
folder with the real program in it, pictures, sounds and cursors made or read on the spot,
and a look at the program's windows through Xlib."""

import io
import math
import os
import queue
import shutil
import signal
import struct
import subprocess
import tempfile
import threading
import time
import unittest
import wave

from PIL import Image
from Xlib import X, display, error, protocol

FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768


def cursor_image(path):
    """A .cur file of ours as XFixes reports a cursor: width, height, hot spot and 32-bit
    ARGB pixels, rows top-down."""
    with open(path, "rb") as f:
        data = f.read()
    hot_x, hot_y, _, offset = struct.unpack_from("<HHII", data, 10)
    size, width, height = struct.unpack_from("<Iii", data, offset)
    height //= 2
    palette = offset + size
    colours = [struct.unpack_from("<BBB", data, palette + 4 * i) for i in range(2)]
    xor = palette + 8
    stride = (width + 31) // 32 * 4
    mask = xor + stride * height
    pixels = []
    for y in range(height):
        row = height - 1 - y
        for x in range(width):
            bit = 7 - x % 8
            clear = data[mask + row * stride + x // 8] >> bit & 1
            b, g, r = colours[data[xor + row * stride + x // 8] >> bit & 1]
            pixels.append(0 if clear else 0xFF000000 | r << 16 | g << 8 | b)
    return width, height, hot_x, hot_y, pixels


def program_cursor(name):
    """One of the program's own cursors (DISCMENU_RESOURCES) as XFixes reports it."""
    return cursor_image(os.path.join(os.environ["DISCMENU_RESOURCES"], name))


def screen_pixel(screen, x, y):
    """The colour of one pixel of the screen, as (red, green, blue)."""
    shot = subprocess.run(["/usr/bin/import", "-window", "root", "-crop", f"1x1+{x}+{y}",
                           "-depth", "8", "ppm:-"],
                          env=dict(os.environ, DISPLAY=screen.name), check=True,
                          capture_output=True).stdout
    return tuple(shot[-3:])


def screenshot(screen):
    """The whole screen as an RGB picture, 8 bits a channel whatever the screen's depth."""
    shot = subprocess.run(["/usr/bin/import", "-window", "root", "-depth", "8", "ppm:-"],
                          env=dict(os.environ, DISPLAY=screen.name), check=True,
                          capture_output=True).stdout
    return Image.open(io.BytesIO(shot)).convert("RGB")


def shown_cursor(connection, root):
    """The pointer's image on the screen, in cursor_image's form."""
    image = connection.xfixes_get_cursor_image(root)
    return image.width, image.height, image.xhot, image.yhot, list(image.cursor_image)


class OutputLines:
    """The lines a started program writes to a pipe, read as they come."""

    def __init__(self, stream):
        self._lines = queue.Queue()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            self._lines.put(line.strip())

    def expect(self, wanted, seconds):
        """Waits for the lines wanted, in order, and returns every line read meanwhile."""
        got = []
        deadline = time.monotonic() + seconds
        while len(got) < len(wanted) or got[-len(wanted):] != list(wanted):
            try:
                got.append(self._lines.get(timeout=max(deadline - time.monotonic(), 0.01)))
            except queue.Empty:
                raise AssertionError(f"waited for {wanted}, got {got}") from None
        return got

    def pending(self):
        """The lines written since the last look."""
        got = []
        while not self._lines.empty():
            got.append(self._lines.get())
        return got


class VirtualScreen:
    """An Xvfb of the test's own, on a display number the server picks itself."""

    def __init__(self, width=SCREEN_WIDTH, height=SCREEN_HEIGHT, depth=24):
        read_end, write_end = os.pipe()
        with tempfile.TemporaryFile() as log:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x{depth}",
                 "-noreset", "-nolisten", "tcp"],
                pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=log)
            os.close(write_end)
            with os.fdopen(read_end) as announced:
                number = announced.readline().strip()
            if not number:
                # Why, less the lines about the displays it found taken.
                self.process.wait()
                log.seek(0)
                said = [line for line in log.read().decode(errors="replace").splitlines()
                        if not line.startswith("_XSERVTrans")]
                raise RuntimeError("Xvfb did not start:\n" + "\n".join(said))
        self.name = f":{number}"
        self.connection = display.Display(self.name)
        # As a window manager would: SDL states borderlessness in this property only when
        # the server already knows its name.
        self.connection.intern_atom("_MOTIF_WM_HINTS")
        self.connection.flush()

    def close(self):
        self.connection.close()
        self.process.terminate()
        self.process.wait()


def write_tone(path, seconds, frequency=440, rate=22050, level=12000):
    """A square tone as 16-bit mono PCM; no sample is 0, so it stands out from silence."""
    count = int(seconds * rate)
    period = rate / frequency
    samples = bytearray()
    for i in range(count):
        value = level if (i % period) < period / 2 else -level
        samples += int(value).to_bytes(2, "little", signed=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(samples))
    return bytes(samples)


class ScreenTestCase(unittest.TestCase):
    """Tests that share one virtual X server for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.screen = VirtualScreen()
        # A cleanup, not tearDownClass: it runs too when a subclass's set-up fails after this.
        cls.addClassCleanup(cls.screen.close)

    def xdotool(self, *args):
        env = dict(os.environ, DISPLAY=self.screen.name)
        subprocess.run(["xdotool", *map(str, args)], env=env, check=True)

    def pixel(self, x, y):
        return screen_pixel(self.screen, x, y)

    def wait_for_focus(self, window, timeout=10):
        """Waits until the window holds the keyboard focus. A program gives it just after the
        window maps, and keys typed before then go to the window that had it."""
        deadline = time.monotonic() + timeout
        while self.screen.connection.get_input_focus().focus != window:
            if time.monotonic() > deadline:
                self.fail(f"the window {window.id:#x} never took the keyboard focus")
            time.sleep(0.02)

    def viewable_windows(self):
        """The screen's mapped top-level windows, each with its attributes, geometry and name
        ("" for none); windows gone since the tree was read (a box just closed) are passed over."""
        for window in self.screen.connection.screen().root.query_tree().children:
            try:
                attributes = window.get_attributes()
                if attributes.map_state == X.IsViewable:
                    yield window, attributes, window.get_geometry(), window.get_wm_name() or ""
            except (error.BadWindow, error.BadDrawable):
                continue

    def screenshot(self):
        """The whole screen as an RGB picture."""
        return screenshot(self.screen)


def buttons_config(*sections, settings="", pictures="Graphic=button.bmp\r\n"):
    """A menu of nothing but buttons, one above the other from the window's top-left corner;
    each section's lines follow its pictures."""
    text = f"[Settings]\r\n{settings}"
    for number, lines in enumerate(sections, 1):
        text += f"[Button{number}]\r\n{pictures}{lines}"
    return text


class Disc:
    """A disc folder in a temporary place: the program (copied in under the name given, where
    there is one), its configuration and its files. Where the disc is to look old, its files
    are as old as those of a disc: the profile reader reads a file changed within the last
    seconds anew at every lookup."""

    def __init__(self, program=None, config=None, files=(), name="discmenu", aged=False):
        self.root = tempfile.mkdtemp(prefix="discmenu-test-")
        self.folder = os.path.join(self.root, "disc")
        os.mkdir(self.folder)
        self.aged = aged
        if program is not None:
            self.program = os.path.join(self.folder, name)
            shutil.copy2(program, self.program)
        if config is not None:
            self.write("discmenu.cfg", config)
        for file_name, content in files:
            self.write(file_name, content)
        self.audio_file = os.path.join(self.root, "audio.raw")

    def write(self, name, content, mode=None):
        path = os.path.join(self.folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(content.encode("latin-1") if isinstance(content, str) else content)
        if mode is not None:
            os.chmod(path, mode)
        if self.aged:
            stamp = os.stat(path).st_mtime - 86400
            os.utime(path, (stamp, stamp))
        return path

    def capture_sound(self):
        """A home folder whose ALSA configuration gives one audio device that appends every
        sound's samples to the disc's audio file, as Wine plays them; returns the folder."""
        home = os.path.join(self.root, "home")
        os.makedirs(home, exist_ok=True)
        with open(os.path.join(home, ".asoundrc"), "w") as out:
            out.write('pcm.!default { type file slave.pcm null file "|cat >> %s" format raw }\n'
                      % self.audio_file)
        return home

    def played(self):
        """The samples played so far into the disc's audio file."""
        if not os.path.exists(self.audio_file):
            return b""
        with open(self.audio_file, "rb") as audio:
            return audio.read()

    def snapshot(self):
        """Every entry of the folder with its size and modification time."""
        entries = {}
        for base, folders, files in os.walk(self.folder):
            for name in folders + files:
                path = os.path.join(base, name)
                info = os.lstat(path)
                entries[os.path.relpath(path, self.folder)] = (info.st_size, info.st_mtime_ns)
        return entries

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def start_menu(disc, screen, faketime=None, extra_env=None, stdin=None):
    """The disc's program on the virtual screen, its audio going to a file."""
    env = dict(os.environ)
    env.update({
        "DISPLAY": screen.name,
        "SDL_AUDIODRIVER": "disk",
        "SDL_DISKAUDIOFILE": disc.audio_file,
        # The device takes the test tones' own format, so they reach the file unchanged.
        "SDL_AUDIO_FREQUENCY": "22050",
        "SDL_AUDIO_CHANNELS": "1",
        "SDL_AUDIO_FORMAT": "S16LSB",
    })
    if faketime:
        env["LD_PRELOAD"] = FAKETIME_LIBRARY
        env["FAKETIME"] = "@" + faketime
        env["FAKETIME_DONT_RESET"] = "1"
    env.update(extra_env or {})
    process = subprocess.Popen([disc.program], cwd=disc.root, env=env, stdin=stdin,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return Menu(screen, process)


class Menu:
    """A running menu program and what the X server knows of its windows."""

    def __init__(self, screen, process):
        self.screen = screen
        self.process = process

    def window(self, timeout=10):
        """The menu's top-level window, once it is mapped."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for window in self.screen.connection.screen().root.query_tree().children:
                try:
                    wm_class = window.get_wm_class()
                    attributes = window.get_attributes()
                except (error.BadWindow, error.BadDrawable):
                    continue  # gone since the tree was read: a box just closed, say
                if wm_class and wm_class[1] == "Installer" and attributes.map_state == X.IsViewable:
                    return window
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended early: {self.process.returncode}")
            time.sleep(0.05)
        raise AssertionError("no menu window appeared")

    def caption(self, window):
        connection = self.screen.connection
        name = window.get_full_property(connection.intern_atom("_NET_WM_NAME"),
                                        connection.intern_atom("UTF8_STRING"))
        return name.value.decode("utf-8") if name else ""

    def geometry(self, window):
        geometry = window.get_geometry()
        place = window.translate_coords(self.screen.connection.screen().root, 0, 0)
        return -place.x, -place.y, geometry.width, geometry.height

    def is_borderless(self, window):
        connection = self.screen.connection
        atom = connection.intern_atom("_MOTIF_WM_HINTS")
        hints = window.get_full_property(atom, X.AnyPropertyType)
        # flags bit 1: the decorations field is set; decorations 0: none at all
        return bool(hints) and (hints.value[0] & 2) != 0 and hints.value[2] == 0

    def request_close(self, window):
        """What a window manager sends when the user closes the window."""
        connection = self.screen.connection
        protocols = connection.intern_atom("WM_PROTOCOLS")
        delete = connection.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        connection.flush()

    def wait(self, timeout=20):
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.send_signal(signal.SIGKILL)
            raise
        return self.process.returncode

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def bmp(width, height, colour):
    """A 24-bit BMP file's bytes, of one colour."""
    row = bytes(reversed(colour)) * width
    row += b"\0" * (-len(row) % 4)
    pixels = row * height
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def write_bmp(path, width, height, colour):
    """A 24-bit BMP of one colour."""
    with open(path, "wb") as out:
        out.write(bmp(width, height, colour))


def pattern_bmp(width, height):
    """A 24-bit BMP whose neighbouring pixels all differ."""
    rows = []
    for y in range(height):
        row = b"".join(bytes(((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * y * 3) % 256))
                       for x in range(width))
        rows.append(row + b"\0" * (-len(row) % 4))
    pixels = b"".join(reversed(rows))
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def triangle_wmf(units, inch):
    """A placeable metafile of a dark triangle over a box of units by units at inch units per
    inch: at 48 it is twice the size of the same at 96."""
    points = [(0, units), (units // 2, 0), (units, units * 2 // 3)]
    body = struct.pack("<h", len(points)) + b"".join(struct.pack("<hh", *p) for p in points)
    brush = struct.pack("<IHHIH", 7, 0x02FC, 0, 0x00402080, 0)  # META_CREATEBRUSHINDIRECT
    select = struct.pack("<IHH", 4, 0x012D, 0)  # META_SELECTOBJECT 0
    polygon = struct.pack("<IH", 3 + len(body) // 2, 0x0324) + body
    records = brush + select + polygon + struct.pack("<IH", 3, 0)
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, 9 + len(records) // 2, 1, len(polygon) // 2, 0)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, units, units, inch, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    return placeable + struct.pack("<H", checksum) + header + records


def write_slow_wmf(path, width, height, polygons, points=2000):
    """A placeable metafile of star polygons over the whole picture, each of many points:
    slow to draw (tens of milliseconds a polygon), quick to read."""
    corners = []
    for i in range(points):
        reach = (min(width, height) / 2) * (1 if i % 2 else 0.3)
        angle = 2 * math.pi * i / points
        corners.append((int(width / 2 + reach * math.cos(angle)),
                        int(height / 2 + reach * math.sin(angle))))
    body = struct.pack("<h", points) + b"".join(struct.pack("<hh", x, y) for x, y in corners)
    polygon = struct.pack("<IH", 3 + len(body) // 2, 0x0324) + body  # META_POLYGON
    records = polygon * polygons + struct.pack("<IH", 3, 0)  # and the end record
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, 9 + len(records) // 2, 0, len(polygon) // 2, 0)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, width, height, 96, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    with open(path, "wb") as out:
        out.write(placeable + struct.pack("<H", checksum) + header + records)


class DesktopFolders:
    """Throwaway XDG folders in which only the test's own handler opens documents: it writes
    one line per run, the time it ran and the file it was given. The machine's applications
    stay out; its MIME database, by which documents are judged, stays in."""

    def __init__(self, root, types=("text/plain", "inode/directory")):
        self.root = os.path.join(root, "xdg")
        self.data = os.path.join(self.root, "data")
        self.config = os.path.join(self.root, "config")
        for folder in ("data/applications", "config", "system-data", "system-config", "home"):
            os.makedirs(os.path.join(self.root, folder))
        os.symlink("/usr/share/mime", os.path.join(self.root, "system-data", "mime"))
        self.record = os.path.join(self.root, "handled")
        handler = os.path.join(self.root, "handler")
        with open(handler, "w") as out:
            out.write(f"#!/bin/sh\nprintf '%s %s\\n' \"$(date +%s.%N)\" \"$1\" >> '{self.record}'\n")
        os.chmod(handler, 0o755)
        with open(os.path.join(self.data, "applications", "recorder.desktop"), "w") as out:
            out.write("[Desktop Entry]\nType=Application\nName=Recorder\n"
                      f"Exec={handler} %f\nMimeType={';'.join(types)};\n")
        with open(os.path.join(self.config, "mimeapps.list"), "w") as out:
            out.write("[Default Applications]\n")
            out.writelines(f"{kind}=recorder.desktop\n" for kind in types)

    def environment(self):
        return {
            "HOME": os.path.join(self.root, "home"),
            "XDG_DATA_HOME": self.data,
            "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_DIRS": os.path.join(self.root, "system-data"),
            "XDG_CONFIG_DIRS": os.path.join(self.root, "system-config"),
            # No bus unless the test brings one: GIO would otherwise start one through the X
            # server, and it would outlive the test.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.root, "no-bus"),
            "XDG_CURRENT_DESKTOP": "",
        }

    def runs(self):
        """(time, file) of each run of the handler so far."""
        if not os.path.exists(self.record):
            return []
        with open(self.record) as lines:
            return [(float(line.split(" ", 1)[0]), line.rstrip("\n").split(" ", 1)[1])
                    for line in lines]

    def wait_for_runs(self, count=1, timeout=30):
        # Generous: on a loaded two-core machine the click, both bus calls and the handler
        # can take seconds.
        deadline = time.monotonic() + timeout
        while len(self.runs()) < count and time.monotonic() < deadline:
            time.sleep(0.02)
        return self.runs()


class SessionBus:
    """A dbus-daemon of the test's own that starts only the services of the given folder,
    with the environment given (which the services it starts inherit)."""

    def __init__(self, root, env, service_folder=None):
        folder = tempfile.mkdtemp(prefix="bus-", dir=root)
        config = os.path.join(folder, "bus.conf")
        services = f"<servicedir>{service_folder}</servicedir>" if service_folder else ""
        with open(config, "w") as out:
            out.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:path={folder}/bus</listen><auth>EXTERNAL</auth>
{services}<policy context="default"><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
""")
        self.process = subprocess.Popen(["dbus-daemon", f"--config-file={config}", "--nofork",
                                         "--print-address=1"],
                                        env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.address = self.process.stdout.readline().decode().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon did not start")

    def close(self):
        self.process.terminate()
        self.process.wait()
