"""pack: the packed folder's autorun.inf as Windows reads it (our profile reader), GIO's
judgement of the folder as software to run on mount, the packed menu started by its
autostart file from a copy of the folder, and what pack refuses."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio  # noqa: E402

from testkit.discs import DEMO, Disc, run, windows_stand_in
from testkit.harness import Menu, ScreenTestCase

PROGRAM = os.environ["DISCMENU_PROGRAM"]
DIST = os.environ["DISCMENU_DIST_FOLDER"]
VERSION = open(os.path.join(os.path.dirname(__file__), "../../VERSION")).read().strip()
PROBE = os.environ["PROFILE_PROBE"]


def profile(path, section, key):
    return subprocess.run([PROBE, path, section, key], capture_output=True, check=True,
                          text=True).stdout.rstrip("\n")


WINE_PROBE = os.environ.get("WINE_PROFILE_PROBE", "")
WINE_PROBE = WINE_PROBE if os.path.exists(WINE_PROBE) else ""


def windows_profile(path, section, key):
    """The value as Windows' GetPrivateProfileStringW reads it, under Wine, in UTF-8."""
    answer = path + ".answer"
    subprocess.run(["wine", WINE_PROBE, "Z:" + path.replace("/", "\\"), section, key,
                    "Z:" + answer.replace("/", "\\")], check=True, capture_output=True)
    with open(answer, "rb") as f:
        return f.read().decode("utf-8")


def content_types(folder):
    return Gio.content_type_guess_for_tree(Gio.File.new_for_path(folder))


class Pack(ScreenTestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="discmenu-pack-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.out = os.path.join(self.root, "packed")
        self.exe = windows_stand_in(os.path.join(self.root, "discmenu.exe"))

    def pack(self, folder, *options, status=0):
        got, out, err = run("pack", folder, "-o", self.out, "--program", PROGRAM, "--known-machine",
                            *options)
        self.assertEqual(got, status, err)
        return out

    def test_a_linux_disc_is_software_to_run_on_mount_and_starts_from_a_copy(self):
        self.pack(DEMO, "--linux-only")
        self.assertFalse(os.path.exists(os.path.join(self.out, "autorun.inf")))
        self.assertFalse(os.path.exists(os.path.join(self.out, "discmenu.exe")))
        types = content_types(self.out)
        self.assertIn("x-content/unix-software", types)
        self.assertNotIn("x-content/win32-software", types)
        autorun = os.path.join(self.out, "autorun.sh")
        self.assertTrue(os.access(autorun, os.X_OK))
        shipped = os.path.join(os.path.dirname(__file__), "../../packaging/linux/autorun.sh")
        with open(autorun, "rb") as packed, open(shipped, "rb") as script:
            self.assertEqual(packed.read(), script.read())
        for name in ("discmenu.cfg", "images/banner.bmp", "sounds/start.wav", "docs/readme.txt"):
            with open(os.path.join(DEMO, name), "rb") as a, open(os.path.join(self.out, name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)

        copy = os.path.join(self.root, "copy")
        shutil.copytree(self.out, copy, symlinks=True)
        # As a desktop starts it, from anywhere: the menu finds its own folder.
        env = dict(os.environ, DISPLAY=self.screen.name, SDL_AUDIODRIVER="dummy")
        process = subprocess.Popen([os.path.join(copy, "autorun.sh")], cwd="/", env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        menu = Menu(self.screen, process)
        self.addCleanup(menu.kill)
        window = menu.window()
        self.assertEqual(menu.caption(window), "discmenu demo disc")
        self.assertEqual(os.readlink(f"/proc/{process.pid}/exe"), os.path.join(copy, "discmenu"))
        menu.request_close(window)
        self.assertEqual(menu.wait(), 0)

    def test_with_the_windows_program_autorun_inf_names_it_and_the_title(self):
        written = json.loads(self.pack(DEMO, "--windows-program", self.exe, "--json"))["written"]
        inf = os.path.join(self.out, "autorun.inf")
        self.assertEqual(sorted(os.path.basename(f) for f in written),
                         ["autorun.inf", "autorun.sh", "discmenu", "discmenu.exe"])
        self.assertEqual(profile(inf, "autorun", "open"), "discmenu.exe")
        self.assertEqual(profile(inf, "AutoRun", "icon"), "discmenu.exe,0")
        self.assertEqual(profile(inf, "autorun", "label"), "discmenu demo disc")
        types = content_types(self.out)
        self.assertIn("x-content/unix-software", types)
        self.assertIn("x-content/win32-software", types)

    def test_a_title_in_quotes_keeps_them(self):
        disc = Disc("[Settings]\nTitle='Quoted' disc\n")
        self.addCleanup(disc.remove)
        self.pack(disc.folder, "--windows-program", self.exe)
        self.assertEqual(profile(os.path.join(self.out, "autorun.inf"), "autorun", "label"),
                         "'Quoted' disc")

    def test_a_label_beyond_ascii_is_unicode_text_for_windows(self):
        words = "Caf\u00e9 \u2013 \u041f\u0440\u0438\u0432\u0435\u0442"
        for config in (("[Settings]\nTitle=" + words + "\n").encode("utf-8"),
                       ("[Settings]\nTitle=" + words + "\n").encode("utf-16"),
                       b"[Settings]\nTitle=ASCII only\n"):
            with self.subTest(config=config):
                disc = Disc(config)
                self.addCleanup(disc.remove)
                self.pack(disc.folder, "--windows-program", self.exe, "--force")
                inf = os.path.join(self.out, "autorun.inf")
                with open(inf, "rb") as f:
                    head = f.read(2)
                label = profile(inf, "autorun", "label")
                if label == "ASCII only":
                    self.assertNotEqual(head, b"\xff\xfe")
                    continue
                self.assertEqual(head, b"\xff\xfe")
                self.assertEqual(label, words)
                if WINE_PROBE:
                    self.assertEqual(windows_profile(inf, "autorun", "label"), words)

    def test_it_overwrites_nothing_unless_asked(self):
        self.pack(DEMO, "--linux-only")
        marker = os.path.join(self.out, "discmenu.cfg")
        with open(marker, "w") as f:
            f.write("changed")
        _, _, err = run("pack", DEMO, "-o", self.out, "--program", PROGRAM, "--known-machine",
                        "--linux-only")
        self.assertIn("is not empty", err)
        with open(marker) as f:
            self.assertEqual(f.read(), "changed")
        # A link in the way is replaced, not written through.
        outside = os.path.join(self.root, "outside")
        with open(outside, "w") as f:
            f.write("keep")
        os.remove(marker)
        os.symlink(outside, marker)
        self.pack(DEMO, "--linux-only", "--force")
        with open(marker, "rb") as f, open(os.path.join(DEMO, "discmenu.cfg"), "rb") as g:
            self.assertEqual(f.read(), g.read())
        self.assertFalse(os.path.islink(marker))
        with open(outside) as f:
            self.assertEqual(f.read(), "keep")

    def test_errors_that_check_finds_stop_it_and_it_writes_only_where_told(self):
        disc = Disc("[Settings]\nColor=$nothex\n")
        self.addCleanup(disc.remove)
        before = disc.snapshot()
        _, _, err = run("pack", disc.folder, "-o", self.out, "--program", PROGRAM,
                        "--known-machine")
        self.assertIn("not hexadecimal", err)
        self.assertFalse(os.path.exists(self.out))
        got, _, err = run("pack", disc.folder, "-o", os.path.join(disc.folder, "inside"),
                          "--program", PROGRAM, "--known-machine")
        self.assertEqual(got, 2)
        self.assertEqual(disc.snapshot(), before)



class Programs(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="discmenu-pack-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.out = os.path.join(self.root, "packed")

    @unittest.skipUnless(os.path.isdir(DIST), "no dist folder (make dist lays it out)")
    def test_the_portable_program_is_the_default_and_brings_its_licences(self):
        got, out, err = run("pack", DEMO, "-o", self.out, "--linux-only")
        self.assertEqual(got, 0, err)
        program = os.path.join(DIST, "discmenu")
        self.assertRegex(out.split("\n")[0],
                         rf"^discmenu: \d+\.\d MB, version {VERSION}, for Linux on x86-64 with the "
                         rf"GNU C library 2\.\d+ or later and libX11\.so\.6 \(from {program}\)$")
        with open(program, "rb") as a, open(os.path.join(self.out, "discmenu"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        licences = os.path.join(self.out, "licenses", "discmenu")
        self.assertEqual(sorted(os.listdir(licences)), sorted(os.listdir(os.path.join(DIST, "licenses"))))
        with open(os.path.join(licences, "discmenu")) as packed, open(
                os.path.join(os.path.dirname(__file__), "../../LICENSE")) as project:
            self.assertEqual(packed.read(), project.read())

    @unittest.skipUnless(os.path.isdir(DIST), "no dist folder (make dist lays it out)")
    def test_installed_beside_the_development_build_it_still_takes_the_portable_one(self):
        bin_folder = os.path.join(self.root, "bin")  # as make install lays them out
        os.mkdir(bin_folder)
        for program in (os.environ["DISCMENU_AUTHOR"], PROGRAM):
            shutil.copy2(program, bin_folder)
        done = subprocess.run([os.path.join(bin_folder, "discmenu-author"), "pack", DEMO, "-o",
                               self.out, "--linux-only"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(os.path.join(DIST, "discmenu"), "rb") as a, open(
                os.path.join(self.out, "discmenu"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_the_development_build_is_refused_unless_the_disc_is_for_a_known_machine(self):
        got, _, err = run("pack", DEMO, "-o", self.out, "--program", PROGRAM, "--linux-only")
        self.assertEqual(got, 2)
        self.assertIn(f"{PROGRAM} is no portable menu program: it needs the GNU C library 2.", err)
        self.assertIn("libSDL2-2.0.so.0", err)
        self.assertIn("--known-machine", err)
        self.assertFalse(os.path.exists(self.out))
        got, out, err = run("pack", DEMO, "-o", self.out, "--program", PROGRAM, "--linux-only",
                            "--known-machine", "--json")
        self.assertEqual(got, 0, err)
        [linux] = json.loads(out)["programs"]
        self.assertEqual((linux["file"], linux["from"], linux["version"]),
                         ("discmenu", PROGRAM, VERSION))
        self.assertIn("libSDL2-2.0.so.0", linux["systems"])


if __name__ == "__main__":
    unittest.main()
