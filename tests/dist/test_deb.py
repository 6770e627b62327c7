"""The Debian package of make deb: what lintian says of it, its files, one version for every
program, and the author's tool installed into a throw-away root (dpkg --root) packing a disc
with the programs it carries, without options."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

VERSION = os.environ["DISCMENU_VERSION"]
PACKAGE = os.path.join(os.path.dirname(os.environ["DISCMENU_DIST_FOLDER"]),
                       f"discmenu-author_{VERSION}_amd64.deb")
DEMO = os.environ["DISCMENU_DEMO"]


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, check=True, **kwargs).stdout


class Package(unittest.TestCase):
    def test_lintian_finds_no_errors_and_no_warnings(self):
        done = subprocess.run(["lintian", "--fail-on", "error,warning", PACKAGE],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertNotRegex(done.stdout, r"(?m)^[EW]: ")

    def test_its_files(self):
        listing = run("dpkg-deb", "--contents", PACKAGE)
        files = {line.split()[5]: (line.split()[0], line.split()[1])
                 for line in listing.splitlines()}
        for path in ("./usr/bin/discmenu-author", "./usr/bin/progman",
                     "./usr/lib/discmenu/discmenu"):
            self.assertEqual(files.get(path), ("-rwxr-xr-x", "root/root"), path)
        for path in ("./usr/share/dbus-1/services/org.discmenu.DDE.PROGMAN.service",
                     "./usr/share/man/man1/discmenu-author.1.gz", "./usr/share/man/man1/progman.1.gz",
                     "./usr/share/doc/discmenu-author/copyright",
                     "./usr/share/doc/discmenu-author/changelog.gz",
                     "./usr/lib/discmenu/licenses/discmenu", "./usr/lib/discmenu/licenses/README.txt",
                     "./usr/lib/discmenu/licenses/libsdl2"):
            self.assertEqual(files.get(path), ("-rw-r--r--", "root/root"), path)
        self.assertFalse([p for p in files if p.startswith("./usr/local") or p.startswith("./etc")])
        depends = run("dpkg-deb", "--field", PACKAGE, "Depends")
        for needed in ("xorriso", "mtools", "dosfstools", "libc6"):
            self.assertRegex(depends, rf"(^|, ){needed}\b")
        self.assertEqual(run("dpkg-deb", "--field", PACKAGE, "Version").strip(), VERSION)


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="discmenu-deb-")
        dpkg = os.path.join(cls.root, "var", "lib", "dpkg")
        for folder in ("info", "updates", "triggers"):
            os.makedirs(os.path.join(dpkg, folder))
        for name in ("status", "available"):
            open(os.path.join(dpkg, name), "w").close()
        # The root holds the package alone: its dependencies are this machine's.
        run("dpkg", "--root=" + cls.root, "--force-depends", "--log=/dev/null", "-i", PACKAGE)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, True)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def test_every_program_carries_the_one_version(self):
        self.assertEqual(run(self.path("usr/bin/discmenu-author"), "--version"),
                         f"discmenu-author {VERSION}\n")
        self.assertEqual(run(self.path("usr/bin/progman"), "--version"), f"progman {VERSION}\n")
        with open(self.path("usr/lib/discmenu/discmenu"), "rb") as f:
            self.assertIn(f"@(#)discmenu {VERSION}\0".encode(), f.read())
        with open(self.path("usr/lib/discmenu/licenses/README.txt")) as f:
            self.assertIn("discmenu (the menu's own code, both programs): the MIT licence", f.read())
        service = open(self.path("usr/share/dbus-1/services/org.discmenu.DDE.PROGMAN.service")).read()
        self.assertIn("Exec=/usr/bin/progman\n", service)
        self.assertIn(f"progman {VERSION}", run("dpkg", "--root=" + self.root, "-s",
                                                "discmenu-author").replace("Version: ", "progman "))

    def test_pack_finds_the_programs_it_carries(self):
        out = os.path.join(self.root, "packed")
        lines = run(self.path("usr/bin/discmenu-author"), "pack", DEMO, "-o", out).splitlines()
        carried = self.path("usr/lib/discmenu")
        self.assertRegex(lines[0], rf"^discmenu: .* version {VERSION}, for Linux .*\(from {carried}/discmenu\)$")
        if os.path.exists(os.path.join(carried, "discmenu.exe")):
            self.assertRegex(lines[1], rf"^discmenu.exe: .* version {VERSION}, for Windows .*")
        for name in ("discmenu", "autorun.sh", "licenses/discmenu/discmenu", "discmenu.cfg"):
            self.assertTrue(os.path.isfile(os.path.join(out, name)), name)

    def test_the_manual_pages_read(self):
        for page in ("discmenu-author", "progman"):
            text = re.sub(".\b", "", run("man", "-l", self.path(f"usr/share/man/man1/{page}.1.gz"),
                                            env=dict(os.environ, MANWIDTH="80")))
            with self.subTest(page=page):
                self.assertIn("NAME", text)
                self.assertIn(page, text)
                self.assertNotIn("\\f", text)


if __name__ == "__main__":
    if not os.path.exists(PACKAGE):
        print(f"skipped: no {PACKAGE} (make deb makes it)")
        sys.exit(77)
    unittest.main(verbosity=2)
