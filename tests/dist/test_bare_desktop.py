"""The dist program on a bare Debian 11 desktop (glibc 2.31, X11 client libraries, ALSA's
library, one font package; no SDL2, cairo, pixman, fontconfig, FreeType, libpng or
libsystemd), entered with chroot in a mount namespace of its own, against the test's Xvfb.
It must draw the demo disc as the normal build draws it, play its sounds, close, and start
from discs that give it no execute bit or allow no programs at all."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import Xlib.error
from Xlib import X

from testkit.harness import Disc, Menu, ScreenTestCase, start_menu

ROOT = os.environ["DISCMENU_BARE_ROOT"]
FOLDER = os.environ["DISCMENU_DIST_FOLDER"]
NORMAL_PROGRAM = os.environ["DISCMENU_PROGRAM"]
DEMO = os.environ["DISCMENU_DEMO"]
AUTHOR = os.environ["DISCMENU_AUTHOR"]
DEMO_TITLE = "discmenu demo disc"
LOADER = "/lib64/ld-linux-x86-64.so.2"
WAIT = 10
# What a desktop may lack and the program must not need.
ABSENT = ("libSDL2", "libcairo", "libpixman", "libfontconfig", "libfreetype", "libpng",
          "libsystemd")


class BareDisc(Disc):
    """A disc folder inside the bare root, with the dist folder's files and the demo's; its
    folder's names may be bytes that are no text."""

    def __init__(self, folder_names=("disc",), config=True, executable=True):
        self.root = tempfile.mkdtemp(prefix="discmenu-dist-", dir=os.path.join(ROOT, "tmp"))
        self.folder = os.path.join(self.root.encode(), *[n.encode() if isinstance(n, str) else n
                                                        for n in folder_names])
        os.makedirs(self.folder)
        shutil.copytree(DEMO.encode(), self.folder, dirs_exist_ok=True)
        if not config:
            os.remove(os.path.join(self.folder, b"discmenu.cfg"))
        for name in (b"discmenu", b"autorun.sh"):
            shutil.copy(os.path.join(FOLDER.encode(), name), self.folder)
            os.chmod(os.path.join(self.folder, name), 0o755 if executable else 0o644)
        self.audio_file = os.path.join(self.root, "audio.raw")

    def inside(self, path):
        """The path as the program in the root sees it."""
        if isinstance(path, str):
            path = path.encode()
        return b"/" + os.path.relpath(path, ROOT.encode())


def run_in_root(disc, command, screen, no_fonts=False, read_only=False, noexec=False, env=None):
    """The command in the bare root, as a Popen: /proc mounted, and the disc's folder and
    the fonts as the case asks, all undone when the namespace ends."""
    setup = [f'mount -t proc proc "{ROOT}/proc"']
    if no_fonts:
        setup.append(f'mount -t tmpfs -o ro tmpfs "{ROOT}/usr/share/fonts"')
    flags = ",".join(flag for flag, wanted in (("ro", read_only), ("noexec", noexec)) if wanted)
    if flags:
        setup.append('mount --bind "$1" "$1"')
        setup.append(f'mount -o remount,bind,{flags} "$1"')
    variables = {"PATH": "/usr/bin:/bin", "HOME": "/root", "SDL_AUDIODRIVER": "disk",
                 "SDL_DISKAUDIOFILE": disc.inside(disc.audio_file).decode(),
                 "SDL_AUDIO_FREQUENCY": "22050", "SDL_AUDIO_CHANNELS": "1",
                 "SDL_AUDIO_FORMAT": "S16LSB"}
    if screen:
        variables["DISPLAY"] = screen.name
    variables.update(env or {})
    script = " && ".join(setup) + f' && shift && exec chroot "{ROOT}" /usr/bin/env -i "$@"'
    argv = [b"unshare", b"--mount", b"--fork", b"--kill-child", b"sh", b"-c", script.encode(),
            b"sh", disc.folder, *[f"{k}={v}".encode() for k, v in variables.items()],
            *[part if isinstance(part, bytes) else part.encode() for part in command]]
    return subprocess.Popen(argv, cwd="/", stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def window_pixels(screen, window):
    """The window's pixels as the X server holds them, once two reads a moment apart agree."""
    geometry = window.get_geometry()
    previous = None
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        pixels = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                  0xFFFFFFFF).data
        if pixels == previous:
            return geometry.width, geometry.height, pixels
        previous = pixels
        time.sleep(0.3)
    raise AssertionError("the window's pixels did not settle")


def find_picture(width, pixels, picture_path):
    """The centre of the place where the window shows the BMP whole."""
    import numpy
    from PIL import Image
    picture = numpy.asarray(Image.open(picture_path).convert("RGB"))[:, :, ::-1]
    shown = numpy.frombuffer(pixels, numpy.uint8).reshape(-1, width, 4)[:, :, :3]
    height, breadth = picture.shape[:2]
    for y in range(shown.shape[0] - height + 1):
        for x in numpy.nonzero(numpy.all(shown[y, :width - breadth + 1] == picture[0, 0], axis=1))[0]:
            if numpy.array_equal(shown[y:y + height, x:x + breadth], picture):
                return x + breadth // 2, y + height // 2
    raise AssertionError(f"{picture_path} is not on the window")


def demo_samples(sound):
    """The start of a demo sound's samples, as the disk audio driver writes them."""
    with open(os.path.join(DEMO, "sounds", sound), "rb") as wave_file:
        return wave_file.read()[44:][:4000]


class BareDesktop(ScreenTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.reference = cls.normal_build_pixels()
        except BaseException:  # the class's tear-down does not run then
            cls.screen.close()
            raise

    @classmethod
    def normal_build_pixels(cls):
        disc = Disc(NORMAL_PROGRAM)
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True,
                       env=dict(os.environ, DISPLAY=cls.screen.name))
        try:
            shutil.copytree(DEMO, disc.folder, dirs_exist_ok=True)
            menu = start_menu(disc, cls.screen)
            try:
                window = menu.window()
                return window_pixels(cls.screen, window)
            finally:
                menu.kill()
        finally:
            disc.remove()

    def make_disc(self, *args, **kwargs):
        disc = BareDisc(*args, **kwargs)
        self.addCleanup(disc.remove)
        return disc

    def start(self, disc, command=None, **options):
        self.xdotool("mousemove", 0, 0)
        process = run_in_root(disc, command or [disc.inside(os.path.join(disc.folder, b"discmenu"))],
                              self.screen, **options)
        menu = Menu(self.screen, process)
        self.addCleanup(menu.kill)
        return menu

    def close(self, menu, window):
        menu.request_close(window)
        self.assertEqual(menu.wait(), 0, menu.process.stderr.read().decode(errors="replace"))

    def test_the_root_lacks_what_the_program_must_not_need(self):
        libraries = [os.path.basename(p) for p in glob.glob(f"{ROOT}/usr/lib/x86_64-linux-gnu/*")]
        for absent in ABSENT:
            self.assertFalse([name for name in libraries if name.startswith(absent)], absent)

    def test_the_demo_menu_draws_as_the_normal_build_plays_a_click_and_closes(self):
        disc = self.make_disc()
        menu = self.start(disc)
        window = menu.window()
        self.assertEqual(menu.caption(window), DEMO_TITLE)
        drawn = window_pixels(self.screen, window)
        self.assertEqual(drawn[:2], self.reference[:2], "not the normal build's size")
        self.assertTrue(drawn[2] == self.reference[2], "not the normal build's pixels")

        left, top, _, _ = menu.geometry(window)
        # Each click follows its move at once, before a hint could show.
        x, y = find_picture(drawn[0], drawn[2], os.path.join(DEMO, "images", "readme.bmp"))
        self.xdotool("mousemove", left + x, top + y)
        self.xdotool("click", 1)
        self.wait_for(lambda: demo_samples("click.wav") in disc.played(), "no click sound played")
        x, y = find_picture(drawn[0], drawn[2], os.path.join(DEMO, "images", "exit.bmp"))
        self.xdotool("mousemove", left + x, top + y)
        self.xdotool("click", 1)
        self.assertEqual(menu.wait(), 0, menu.process.stderr.read().decode(errors="replace"))
        self.assertIn(demo_samples("end.wav"), disc.played(), "the closing sound did not play")

    def test_without_any_font_the_menu_draws_its_pictures_and_hints_and_boxes_still_show(self):
        disc = self.make_disc()
        menu = self.start(disc, no_fonts=True)
        window = menu.window()
        drawn = window_pixels(self.screen, window)
        self.assertTrue(drawn[2] == self.reference[2], "not the normal build's pixels")
        left, top, _, _ = menu.geometry(window)
        x, y = find_picture(drawn[0], drawn[2], os.path.join(DEMO, "images", "about.bmp"))
        self.xdotool("mousemove", left + x, top + y)
        self.wait_for(lambda: len(self.shown_windows()) == 2, "no hint showed")
        self.xdotool("mousemove", 0, 0)
        self.wait_for(lambda: len(self.shown_windows()) == 1, "the hint stayed")
        self.xdotool("mousemove", left + x, top + y)
        self.xdotool("click", 1)
        self.wait_for(lambda: "Message" in self.shown_captions(menu), "no message box showed")
        self.xdotool("key", "Return")
        self.wait_for(lambda: "Message" not in self.shown_captions(menu), "the box stayed")
        self.assertIsNone(menu.process.poll())
        self.close(menu, window)

    def test_a_disc_without_execute_bits_or_programs_starts_through_its_script_or_the_loader(self):
        # showexec leaves no execute bit; noexec keeps the bits but allows no program at all.
        for way, noexec in (("script", False), ("loader", False), ("script", True)):
            with self.subTest(way=way, noexec=noexec):
                disc = self.make_disc(("a disc", b"caf\xe9 \xc3\xa9"), executable=noexec)
                program = disc.inside(os.path.join(disc.folder, b"discmenu"))
                command = ([b"/bin/sh", disc.inside(os.path.join(disc.folder, b"autorun.sh"))]
                           if way == "script" else [LOADER, program])
                menu = self.start(disc, command, noexec=noexec, env={"TMPDIR": "/tmp"})
                window = menu.window()
                self.assertEqual(menu.caption(window), DEMO_TITLE, "not the disc's folder")
                self.close(menu, window)
                self.assertEqual(glob.glob(f"{ROOT}/tmp/discmenu.*"), [], "the copy stayed")

    def test_the_images_pack_writes_start_the_menu_from_their_trees(self):
        # The disc as it comes off the ISO, and the stick as FAT mounts it, without execute
        # bits, on a medium that allows no programs.
        for option, noexec in (("--iso", False), ("--usb-image", True)):
            with self.subTest(option=option):
                disc = self.make_disc()
                image = os.path.join(disc.root, "image")
                subprocess.run([AUTHOR, "pack", DEMO, option, image, "--linux-only", "--program",
                                os.path.join(FOLDER, "discmenu")], check=True, capture_output=True)
                shutil.rmtree(disc.folder)
                if option == "--iso":
                    subprocess.run(["xorriso", "-no_rc", "-osirrox", "on", "-indev", image,
                                    "-extract", "/", disc.folder], check=True, capture_output=True)
                else:
                    os.mkdir(disc.folder)
                    subprocess.run(["mcopy", "-s", "-i", image, "::/*", disc.folder], check=True,
                                   env=dict(os.environ, MTOOLS_SKIP_CHECK="1"))
                os.remove(image)
                script = disc.inside(os.path.join(disc.folder, b"autorun.sh"))
                menu = self.start(disc, [b"/bin/sh", script], noexec=noexec, env={"TMPDIR": "/tmp"})
                window = menu.window()
                self.assertEqual(menu.caption(window), DEMO_TITLE)
                self.close(menu, window)

    def test_discs_as_the_normal_build_takes_them(self):
        deep = ["disc with blanks", b"caf\xe9 \xc3\xa9"] + [f"d{n}" for n in range(200)]
        cases = (("no configuration", dict(config=False), {}, ""),
                 ("read-only medium", {}, dict(read_only=True), DEMO_TITLE),
                 ("blanks, non-ASCII and 200 folders deep", dict(folder_names=deep), {},
                  DEMO_TITLE))
        for case, disc_options, run_options, caption in cases:
            with self.subTest(case=case):
                disc = self.make_disc(**disc_options)
                menu = self.start(disc, **run_options)
                window = menu.window()
                self.assertEqual(menu.caption(window), caption)
                self.close(menu, window)

    def test_without_a_display_it_says_so_as_the_normal_build_does(self):
        disc = self.make_disc()
        dist = run_in_root(disc, [disc.inside(os.path.join(disc.folder, b"discmenu"))], None)
        _, dist_errors = dist.communicate(timeout=30)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        normal = subprocess.run([NORMAL_PROGRAM], env=env, capture_output=True, timeout=30)
        self.assertEqual(dist.returncode, normal.returncode)
        ours = [line for line in dist_errors.splitlines() if line.startswith(b"discmenu:")]
        theirs = [line for line in normal.stderr.splitlines() if line.startswith(b"discmenu:")]
        self.assertEqual(ours, theirs)

    def shown_windows(self):
        shown = []
        for window in self.screen.connection.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state == X.IsViewable:
                    shown.append(window)
            except Xlib.error.XError:  # gone meanwhile
                pass
        return shown

    def shown_captions(self, menu):
        captions = []
        for window in self.shown_windows():
            try:
                captions.append(menu.caption(window))
            except Xlib.error.XError:  # gone meanwhile
                pass
        return captions

    def wait_for(self, condition, failure):
        deadline = time.monotonic() + WAIT
        while not condition():
            if time.monotonic() > deadline:
                self.fail(failure)
            time.sleep(0.05)


if __name__ == "__main__":
    if not (os.path.isdir(FOLDER) and os.path.isfile(os.path.join(ROOT, ".discmenu-root"))):
        print("skipped: make dist and make bare-root make the program and the root")
        sys.exit(77)
    unittest.main(verbosity=2)
