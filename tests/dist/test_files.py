"""What the files of the dist folder ask of a desktop: no glibc newer than 2.31, only the
libraries every desktop has, no symbols left in, and the execute bits an author keeps."""

import os
import re
import subprocess
import sys
import unittest

FOLDER = os.environ["DISCMENU_DIST_FOLDER"]
NEWEST_GLIBC = (2, 31)
# The C library and its family, and the X11 client library: the system's, never carried.
SYSTEM_LIBRARIES = {"libc.so.6", "libm.so.6", "libdl.so.2", "libpthread.so.0", "librt.so.1",
                    "ld-linux-x86-64.so.2", "libX11.so.6"}


def elf_files():
    for base, _, files in os.walk(FOLDER):
        for name in files:
            path = os.path.join(base, name)
            with open(path, "rb") as start:
                if start.read(4) == b"\x7fELF":
                    yield path


def readelf(*args):
    return subprocess.run(["readelf", "--wide", *args], check=True, capture_output=True,
                          text=True).stdout


class DistFiles(unittest.TestCase):
    def test_the_folder_holds_the_program_and_its_start_script_executable(self):
        for name in ("discmenu", "autorun.sh"):
            self.assertTrue(os.access(os.path.join(FOLDER, name), os.X_OK), name)
        self.assertEqual(list(elf_files()), [os.path.join(FOLDER, "discmenu")])

    def test_no_file_asks_for_a_glibc_newer_than_2_31(self):
        for path in elf_files():
            versions = {tuple(map(int, found.split(".")))
                        for found in re.findall(r"Name: GLIBC_([0-9.]+)", readelf("-V", path))}
            with self.subTest(path=path):
                self.assertTrue(versions, "no glibc symbol versions read")
                self.assertLessEqual(max(versions), NEWEST_GLIBC)

    def test_only_libraries_of_every_desktop_are_needed(self):
        for path in elf_files():
            needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.+)\]", readelf("-d", path)))
            with self.subTest(path=path):
                self.assertLessEqual(needed, SYSTEM_LIBRARIES)

    def test_the_files_are_stripped(self):
        for path in elf_files():
            sections = readelf("-S", path)
            with self.subTest(path=path):
                self.assertNotIn(".symtab", sections)
                self.assertNotIn(".debug_", sections)

    def test_the_readme_and_the_program_carry_the_version_and_the_licences_are_listed(self):
        version = os.environ["DISCMENU_VERSION"]
        with open(os.path.join(FOLDER, "README.txt")) as f:
            self.assertEqual(f.readline(), f"discmenu {version} for Linux (x86-64)\n")
        with open(os.path.join(FOLDER, "discmenu"), "rb") as f:
            self.assertIn(f"@(#)discmenu {version}\0".encode(), f.read())
        licences = os.path.join(FOLDER, "licenses")
        with open(os.path.join(licences, "README.txt")) as f:
            listing = f.read()
        for name in os.listdir(licences):
            if name != "README.txt":
                with self.subTest(licence=name):
                    self.assertIn(name, listing)

    def test_the_archive_holds_the_folder(self):
        archive = os.path.join(os.path.dirname(FOLDER), os.path.basename(FOLDER) + ".tar.gz")
        listing = subprocess.run(["tar", "-tvzf", archive], check=True, capture_output=True,
                                 text=True).stdout
        self.assertRegex(listing, r"-rwxr-xr-x .* discmenu-linux-x86_64/discmenu\n")
        self.assertRegex(listing, r"-rwxr-xr-x .* discmenu-linux-x86_64/autorun.sh\n")


if __name__ == "__main__":
    if not os.path.isdir(FOLDER):
        print(f"skipped: no {FOLDER} (make dist lays it out)")
        sys.exit(77)
    unittest.main(verbosity=2)
