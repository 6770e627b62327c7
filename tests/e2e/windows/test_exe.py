"""The file discmenu.exe itself, as Windows judges it before running a line of it: a 32-bit
window program for Windows 7 and later, under 1 MB, importing only what Windows 7 has (by the
table beside this test), with its manifest and its version information."""

import os
import re
import struct
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

PROGRAM = os.environ["DISCMENU_EXE"]
OBJDUMP = os.environ["OBJDUMP"]
TOP = os.path.join(os.path.dirname(__file__), "..", "..", "..")
TABLE = os.path.join(os.path.dirname(__file__), "windows7-imports.txt")
# The oldest Windows of each minimum the table names, as (major, minor) versions.
WINDOWS_VERSIONS = {"95": (4, 0), "2000": (5, 0), "XP": (5, 1), "XP-SP2": (5, 1),
                    "Vista": (6, 0), "7": (6, 1), "8": (6, 2), "8.1": (6, 3), "10": (10, 0)}
WINDOWS_7 = (6, 1)


def resource(kind):
    return subprocess.run(["wrestool", "-x", "--raw", f"--type={kind}", PROGRAM],
                          check=True, capture_output=True).stdout


def version_info(data):
    """The VS_VERSIONINFO block: (the fixed file version, the strings of its first table)."""
    def block(offset):
        length, value_length, kind = struct.unpack_from("<HHH", data, offset)
        end = data.index(b"\0\0", offset + 6)
        while (end - offset - 6) % 2:
            end = data.index(b"\0\0", end + 1)
        key = data[offset + 6:end].decode("utf-16-le")
        value = (end + 2 + 3) & ~3
        size = value_length * (2 if kind == 1 else 1)
        children = (value + size + 3) & ~3
        return key, data[value:value + size], kind, children, offset + length

    def children(start, stop):
        while start < stop:
            found = block(start)
            yield found
            start = (found[4] + 3) & ~3

    key, fixed, _, first, stop = block(0)
    assert key == "VS_VERSION_INFO", key
    ms, ls = struct.unpack_from("<II", fixed, 8)
    version = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    strings = {}
    for name, _, _, inner, end in children(first, stop):
        if name != "StringFileInfo":
            continue
        for _, _, _, table, table_end in children(inner, end):
            for text_key, value, _, _, _ in children(table, table_end):
                strings[text_key] = value.decode("utf-16-le").rstrip("\0")
            break
    return version, strings


class WindowsProgramFile(unittest.TestCase):
    def test_header_a_32_bit_window_program_for_windows_7(self):
        with open(PROGRAM, "rb") as f:
            data = f.read()
        self.assertLess(len(data), 1 << 20)
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        self.assertEqual(data[pe:pe + 4], b"PE\0\0")
        self.assertEqual(struct.unpack_from("<H", data, pe + 4)[0], 0x14C, "machine i386")
        optional = pe + 24
        self.assertEqual(struct.unpack_from("<H", data, optional)[0], 0x10B, "PE32")
        os_version = struct.unpack_from("<HH", data, optional + 40)
        subsystem_version = struct.unpack_from("<HH", data, optional + 48)
        subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        self.assertEqual(subsystem, 2, "a window program, without a console")
        self.assertLessEqual(subsystem_version, WINDOWS_7)
        self.assertLessEqual(os_version, WINDOWS_7)

    def test_every_import_is_in_windows_7_by_the_table(self):
        table = {}
        with open(TABLE) as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    dll, function, minimum = line.split()
                    table[(dll, function)] = minimum
        listing = subprocess.run([OBJDUMP, "-p", PROGRAM], check=True, capture_output=True,
                                 text=True).stdout
        imports, dll = [], None
        for line in listing.splitlines():
            if line.startswith("\tDLL Name: "):
                dll = line.split(": ", 1)[1].lower()
            elif dll and re.match(r"^\t[0-9a-f]+\t", line):
                imports.append((dll, line.split()[-1]))
        self.assertTrue(imports)
        # What few discs need loads at its first use, not at every start.
        self.assertFalse({dll for dll, _ in imports} & {"ole32.dll", "windowscodecs.dll"})
        for found in imports:
            with self.subTest(found=found):
                self.assertTrue(found in table, "not in the Windows 7 table")
                self.assertLessEqual(WINDOWS_VERSIONS[table[found]], WINDOWS_7)

    def test_manifest(self):
        text = resource(24).decode("utf-8")
        self.assertNotIn("activeCodePage", text, "the ANSI calls keep the system's code page")
        root = ElementTree.fromstring(text)
        level = root.find(".//{urn:schemas-microsoft-com:asm.v3}requestedExecutionLevel")
        self.assertEqual(level.get("level"), "asInvoker")
        self.assertEqual(level.get("uiAccess"), "false")
        systems = {e.get("Id") for e in
                   root.iter("{urn:schemas-microsoft-com:compatibility.v1}supportedOS")}
        self.assertEqual(systems, {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",   # 7
                                   "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",   # 8
                                   "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",   # 8.1
                                   "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})  # 10, 11
        controls = [e.attrib for e in root.iter("{urn:schemas-microsoft-com:asm.v1}assemblyIdentity")
                    if e.get("name") == "Microsoft.Windows.Common-Controls"]
        self.assertEqual([(c["version"], c["publicKeyToken"]) for c in controls],
                         [("6.0.0.0", "6595b64144ccf1df")])
        # Aware of each monitor's DPI: Windows 10 takes the second, 8.1 the first, which 7 and 8
        # read as aware of the system's one DPI.
        settings = "{http://schemas.microsoft.com/SMI/%s/WindowsSettings}%s"
        self.assertEqual(root.find(".//" + settings % ("2005", "dpiAware")).text, "true/pm")
        self.assertEqual(root.find(".//" + settings % ("2016", "dpiAwareness")).text,
                         "PerMonitorV2, PerMonitor")

    def test_version_information(self):
        with open(os.path.join(TOP, "VERSION")) as f:
            version = f.readline().strip()
        with open(os.path.join(TOP, "LICENSE")) as f:
            copyright_line = next(line.strip() for line in f if line.startswith("Copyright "))
        fixed, strings = version_info(resource(16))
        self.assertEqual(fixed, tuple(int(n) for n in version.split(".")) + (0,))
        self.assertEqual(strings["FileVersion"], version)
        self.assertEqual(strings["ProductVersion"], version)
        self.assertEqual(strings["OriginalFilename"], "discmenu.exe")
        self.assertEqual(strings["LegalCopyright"], copyright_line)
        self.assertEqual(strings["ProductName"], "discmenu")
        self.assertTrue(strings["FileDescription"])


if __name__ == "__main__":
    unittest.main()
