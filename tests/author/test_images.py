"""pack --iso and --usb-image: the images read back without mounting (xorriso, isoinfo,
blkid, mtools), the menu started from their extracted trees, and what pack refuses or leaves
out, with nothing left behind."""

import json
import os
import shutil
import signal
import stat
import subprocess
import tempfile
import time
import unittest

from testkit.discs import DEMO, run, windows_stand_in
from testkit.harness import Menu, ScreenTestCase

PROGRAM = os.environ["DISCMENU_PROGRAM"]
TITLE = "Zürich — été 2026, the long one"
LABEL = "Grün: Disc 7"
ODD_NAME = "docs/Überblick ünd Ärger – café.txt"
MTOOLS = dict(os.environ, MTOOLS_SKIP_CHECK="1", LC_ALL="C.UTF-8")


def tool(*args, env=None, encoding="utf-8"):
    return subprocess.run(args, capture_output=True, check=True, env=env).stdout.decode(encoding)


def demo_copy(root, title=TITLE):
    """The demo disc with a title and a name beyond ASCII, and files check sees no use for."""
    folder = os.path.join(root, "disc")
    shutil.copytree(DEMO, folder)
    path = os.path.join(folder, "discmenu.cfg")
    with open(path, encoding="utf-8") as f:
        text = f.read().replace("Title=discmenu demo disc", "Title=" + title)
    with open(path, "w", encoding="cp1252") as f:  # as both programs show it alike
        f.write(text)
    with open(os.path.join(folder, ODD_NAME), "w") as f:
        f.write("read me too")
    os.makedirs(os.path.join(folder, "src"))
    with open(os.path.join(folder, "src", "banner.xcf"), "wb") as f:
        f.write(bytes(5000))
    with open(os.path.join(folder, "notes.xcf"), "wb") as f:
        f.write(bytes(300))
    return folder


def start(screen, folder):
    env = dict(os.environ, DISPLAY=screen.name, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen(["sh", "autorun.sh"], cwd=folder, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return Menu(screen, process)


class Images(ScreenTestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="discmenu-images-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.exe = windows_stand_in(os.path.join(self.root, "discmenu.exe"))
        self.disc = demo_copy(self.root)

    def pack(self, *options, status=0, folder=None):
        got, out, err = run("pack", folder or self.disc, "--program", PROGRAM, "--known-machine",
                            "--windows-program", self.exe, *options)
        self.assertEqual(got, status, err)
        return out, err

    def show_menu_from(self, folder, caption):
        menu = start(self.screen, folder)
        self.addCleanup(menu.kill)
        window = menu.window()
        self.assertEqual(menu.caption(window), caption)
        menu.request_close(window)
        self.assertEqual(menu.wait(), 0)

    def test_the_iso_has_rock_ridge_modes_joliet_names_labels_and_starts_the_menu(self):
        iso = os.path.join(self.root, "disc.iso")
        self.pack("--iso", iso, "--exclude", "*.xcf", "--exclude", "src")
        self.assertEqual(sorted(os.listdir(self.root)), ["disc", "disc.iso", "discmenu.exe"])
        self.assertEqual(stat.S_IMODE(os.stat(iso).st_mode) & 0o444, 0o444)
        rock = tool("isoinfo", "-R", "-l", "-i", iso)
        for name in ("autorun.sh", "discmenu"):
            self.assertRegex(rock, r"\n-r[w-]xr-xr-x .* " + name + " \n")
        found = tool("xorriso", "-no_rc", "-indev", iso, "-find", "/", "-type", "f")
        names = sorted(line.strip("'") for line in found.split("\n") if line.startswith("'/"))
        self.assertIn("/autorun.inf", names)
        self.assertIn("/" + ODD_NAME, names)
        self.assertFalse([n for n in names if n.endswith(".xcf")], names)
        joliet = tool("xorriso", "-no_rc", "-read_fs", "norock", "-indev", iso, "-find", "/",
                      "-type", "f", env=dict(os.environ, LC_ALL="C.UTF-8"))
        self.assertIn("'/" + ODD_NAME + "'\n", joliet)
        self.assertIn("'/autorun.inf'\n", joliet)
        listed = tool("isoinfo", "-J", "-j", "iso8859-1", "-f", "-i", iso, encoding="latin-1")
        self.assertIn("/docs/readme.txt\n", listed)
        # The primary descriptor in ISO 9660's own characters; Joliet's, which desktops
        # show, in 16 UCS-2 characters.
        self.assertIn("Volume id: ZURICH_ETE_2026_THE_LONG_ONE\n", tool("isoinfo", "-d", "-i", iso))
        self.assertEqual(tool("blkid", "-o", "value", "-s", "LABEL", iso).strip(), TITLE[:16])

        tree = os.path.join(self.root, "tree")
        tool("xorriso", "-no_rc", "-osirrox", "on", "-indev", iso, "-extract", "/", tree)
        self.show_menu_from(tree, TITLE)

    def test_the_stick_image_is_fat32_labelled_and_starts_without_execute_bits(self):
        image = os.path.join(self.root, "stick.img")
        out, _ = self.pack("--usb-image", image, "--label", LABEL)
        self.assertIn("discmenu.exe: 0.0 MB, version 1.0.0, for Windows on x86-64", out)
        self.assertEqual(tool("blkid", "-o", "value", "-s", "TYPE", image).strip(), "vfat")
        self.assertEqual(tool("mlabel", "-s", "-i", image, "::", env=MTOOLS).strip(),
                         "Volume label is GRUN_ DISC")
        self.assertGreaterEqual(os.path.getsize(image), 34 << 20)
        listing = tool("mdir", "-b", "-/", "-i", image, "::/", env=MTOOLS)
        for name in ("autorun.inf", "autorun.sh", "discmenu", "discmenu.exe", ODD_NAME,
                     "src/banner.xcf"):
            self.assertIn("::/" + name + "\n", listing)
        tree = os.path.join(self.root, "tree")
        os.mkdir(tree)
        tool("mcopy", "-s", "-i", image, "::/*", tree, env=MTOOLS)
        for base, _, files in os.walk(tree):
            for name in files:
                os.chmod(os.path.join(base, name), 0o644)  # as a FAT stick mounts
        self.show_menu_from(tree, TITLE)

    def test_a_stick_image_too_small_and_a_place_it_may_not_write_leave_nothing(self):
        with open(os.path.join(self.disc, "big.bin"), "wb") as f:
            f.write(os.urandom(1 << 20) * 36)
        image = os.path.join(self.root, "stick.img")
        with open(image, "w") as f:
            f.write("the old image")
        _, err = self.pack("--usb-image", image, status=2)
        self.assertIn("--force replaces it", err)
        _, err = self.pack("--usb-image", image, "--size", "34", "--force", status=2)
        self.assertIn("do not fit into a stick image of 34 MB", err)
        with open(image) as f:
            self.assertEqual(f.read(), "the old image")
        self.assertEqual(sorted(os.listdir(self.root)), ["disc", "discmenu.exe", "stick.img"])
        for target in ("/proc/disc.iso", os.path.join(image, "disc.iso")):
            with self.subTest(target=target):
                _, err = self.pack("--iso", target, status=2)
                self.assertIn("cannot write beside " + target, err)
        self.assertEqual(sorted(os.listdir(self.root)), ["disc", "discmenu.exe", "stick.img"])


class Options(unittest.TestCase):
    def test_options_that_do_not_fit_together_are_refused_before_anything_is_written(self):
        root = tempfile.mkdtemp(prefix="discmenu-images-")
        self.addCleanup(shutil.rmtree, root, True)
        image = os.path.join(root, "out.img")
        cases = [
            ((), "pack needs -o NEW-FOLDER, --iso FILE.iso or --usb-image FILE.img"),
            (("-o", os.path.join(root, "f"), "--size", "40"), "--size is for --usb-image"),
            (("-o", os.path.join(root, "f"), "--label", "x"), "--label is for --iso and --usb-image"),
            (("--iso", image, "--usb-image", image), "--iso and --usb-image name the same file"),
            (("--usb-image", image, "--size", "20"), "a FAT32 stick image is at least 34 MB"),
            (("--iso", os.path.join(DEMO, "in.iso")), "an image may not be written inside the disc"),
        ]
        for options, message in cases:
            with self.subTest(options=options):
                status, _, err = run("pack", DEMO, "--program", PROGRAM, "--known-machine",
                                     "--linux-only", *options)
                self.assertEqual(status, 2)
                self.assertIn(message, err)
                self.assertEqual(os.listdir(root), [])


class Interrupted(unittest.TestCase):
    def test_a_request_to_end_while_an_image_is_made_leaves_nothing(self):
        root = tempfile.mkdtemp(prefix="discmenu-images-")
        self.addCleanup(shutil.rmtree, root, True)
        tools, out = os.path.join(root, "tools"), os.path.join(root, "out")
        os.mkdir(tools)
        os.mkdir(out)
        started = os.path.join(root, "started")
        for name in ("xorriso", "mkfs.fat"):  # each stands still once it has begun
            with open(os.path.join(tools, name), "w") as f:
                f.write(f"#!/bin/sh\ntouch {started}\nexec sleep 60\n")
            os.chmod(os.path.join(tools, name), 0o755)
        env = dict(os.environ, PATH=tools + ":" + os.environ["PATH"])
        for option, name in (("--iso", "disc.iso"), ("--usb-image", "stick.img")):
            with self.subTest(option=option):
                pack = subprocess.Popen([os.environ["DISCMENU_AUTHOR"], "pack", DEMO, option,
                                         os.path.join(out, name), "--program", PROGRAM,
                                         "--known-machine", "--linux-only"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                deadline = time.monotonic() + 30
                while not os.path.exists(started) and time.monotonic() < deadline:
                    time.sleep(0.02)
                pack.send_signal(signal.SIGTERM)
                _, err = pack.communicate(timeout=30)
                os.remove(started)
                self.assertEqual(pack.returncode, 2)
                self.assertIn(b"interrupted", err)
                self.assertEqual(os.listdir(out), [])


class WhatGoesOnTheDisc(unittest.TestCase):
    def test_check_notes_the_files_nothing_names_and_pack_leaves_out_the_excluded(self):
        root = tempfile.mkdtemp(prefix="discmenu-images-")
        self.addCleanup(shutil.rmtree, root, True)
        disc = demo_copy(root)
        for excluded, listed in (((), ["notes.xcf", "src/banner.xcf", ODD_NAME]),
                                 (("--exclude", "*.xcf"), [ODD_NAME]),
                                 (("--exclude", "src/*", "--exclude", "docs"), ["notes.xcf"])):
            with self.subTest(excluded=excluded):
                status, out, err = run("check", disc, "--json", *excluded)
                self.assertEqual(status, 0, err)
                notes = [f for f in json.loads(out)["findings"]
                         if "nothing in discmenu.cfg names" in f["message"]]
                self.assertEqual(sorted(f["file"] for f in notes if f["file"] != "."), sorted(listed))
                sizes = {"notes.xcf": 300, "src/banner.xcf": 5000, ODD_NAME: 11}
                total = sum(sizes[name] for name in listed) / 1024
                self.assertIn(f"{len(listed)} file{'s' if len(listed) > 1 else ''} of {total:.1f} KB "
                              "that nothing in discmenu.cfg names will be copied by pack",
                              [f["message"] for f in notes if f["file"] == "."][0])
                out_folder = os.path.join(root, "out" + str(len(excluded)))
                status, _, err = run("pack", disc, "-o", out_folder, "--program", PROGRAM,
                                     "--known-machine", "--linux-only", *excluded)
                self.assertEqual(status, 0, err)
                for name in sizes:
                    self.assertEqual(os.path.exists(os.path.join(out_folder, name)),
                                     name in listed, name)


class BadInput(unittest.TestCase):
    """What a disc or a stick cannot hold: a message naming the file, and no image."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="discmenu-images-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.disc = os.path.join(self.root, "disc")
        shutil.copytree(DEMO, self.disc)

    def refused(self, kind, *make):
        for how in make:
            how(self.disc)
        image = os.path.join(self.root, "out." + kind)
        option = "--iso" if kind == "iso" else "--usb-image"
        status, _, err = run("pack", self.disc, option, image, "--program", PROGRAM,
                             "--known-machine", "--linux-only")
        self.assertEqual(sorted(os.listdir(self.root)), ["disc"])
        self.assertEqual(status, 2, err)
        return err

    def test_each_is_refused_with_its_file_named(self):
        long = "a" * 61 + ".txt"
        deep = "d" * 60 + "/" + "e" * 60
        cases = [
            ("iso", lambda d: os.symlink("loop", os.path.join(d, "loop")), "loop is a link in a loop"),
            ("usb", lambda d: os.symlink("..", os.path.join(d, "docs", "up")),
             "docs/up is a link to a folder that holds it"),
            ("iso", lambda d: os.symlink("/etc/hostname", os.path.join(d, "host")),
             "host is a link to /etc/hostname, outside the disc folder"),
            ("usb", lambda d: os.mkfifo(os.path.join(d, "pipe")), "pipe is a pipe"),
            ("iso", lambda d: open(os.path.join(d, "docs", long + "x"), "w").close(),
             f"docs/{long}x has a name of 66 characters; Windows reads at most 64"),
            ("iso", lambda d: os.makedirs(os.path.join(d, deep)),
             f"{deep} has a path of 122 characters; Windows reads at most 120"),
            ("usb", lambda d: open(os.path.join(d, "docs", "README.TXT"), "w").close(),
             "docs/readme.txt and docs/README.TXT differ only in case"),
            ("iso", lambda d: open(os.path.join(d, "what?.txt"), "w").close(),
             "what?.txt has a character in its name that Windows does not allow"),
            ("usb", lambda d: open(os.path.join(d, "docs", "Aux.txt"), "w").close(),
             "docs/Aux.txt has a name that Windows keeps for a device (AUX)"),
        ]
        for kind, make, message in cases:
            with self.subTest(message=message):
                self.setUp()
                self.assertIn(message, self.refused(kind, make))

    def test_a_link_inside_the_folder_becomes_what_it_names(self):
        os.symlink("docs/readme.txt", os.path.join(self.disc, "readme.txt"))
        os.symlink("images", os.path.join(self.disc, "pictures"))
        image = os.path.join(self.root, "out.img")
        status, _, err = run("pack", self.disc, "--usb-image", image, "--program", PROGRAM,
                             "--known-machine", "--linux-only")
        self.assertEqual(status, 0, err)
        listing = tool("mdir", "-b", "-/", "-i", image, "::/", env=MTOOLS)
        self.assertIn("::/readme.txt\n", listing)
        self.assertIn("::/pictures/banner.bmp\n", listing)

    def test_a_folder_it_may_not_write_and_a_file_it_may_not_read(self):
        os.chmod(self.root, 0o755)
        # The programs where nobody may run them, wherever the build folder lies.
        programs = os.path.join(self.root, "programs")
        os.mkdir(programs)
        for program in (os.environ["DISCMENU_AUTHOR"], PROGRAM):
            shutil.copy(program, programs)
        nobody = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                  os.path.join(programs, "discmenu-author"), "pack", self.disc, "--program",
                  os.path.join(programs, "discmenu"), "--known-machine", "--linux-only", "--iso"]
        done = subprocess.run(nobody + [os.path.join(self.root, "out.iso")], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 2, done.stderr)
        self.assertIn("cannot write beside", done.stderr)
        os.chmod(os.path.join(self.disc, "docs", "readme.txt"), 0)
        writable = tempfile.mkdtemp(prefix="discmenu-nobody-")
        self.addCleanup(shutil.rmtree, writable, True)
        os.chmod(writable, 0o777)
        done = subprocess.run(nobody + [os.path.join(writable, "out.iso")], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 2, done.stderr)
        self.assertIn("docs/readme.txt cannot be read (Permission denied)", done.stderr)
        self.assertEqual(os.listdir(writable), [])


if __name__ == "__main__":
    unittest.main()
