"""new and button: a disc from nothing that checks clean, pictures every Windows reads, and
what they refuse."""

import os
import shutil
import struct
import tempfile
import unittest

from testkit.discs import check, problems, run


def bmp_header(path):
    """(width, height, bits per pixel, compression) of a bitmap file."""
    with open(path, "rb") as f:
        head = f.read(54)
    assert head[:2] == b"BM", path
    size, width, height, planes, bits, compression = struct.unpack("<IiiHHI", head[14:34])
    assert size == 40 and planes == 1, path
    return width, height, bits, compression


class NewAndButton(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="discmenu-new-")
        self.addCleanup(shutil.rmtree, self.root, True)

    def test_a_new_disc_checks_clean_with_a_closing_last_button(self):
        for style in ("grey", "blue", "dark"):
            with self.subTest(style):
                folder = os.path.join(self.root, style)
                status, _, err = run("new", folder, "--title", "My software disc", "--buttons",
                                     "Read me, Install,Browse,Exit", "--style", style)
                self.assertEqual(status, 0, err)
                status, findings = check(folder)
                self.assertEqual((status, problems(findings)), (0, []))
                self.assertIn("4 buttons show: [Button1] to [Button4]",
                              [f["message"] for f in findings])
                with open(os.path.join(folder, "discmenu.cfg"), encoding="latin-1") as f:
                    config = f.read()
                self.assertIn(";Title (12/25)=", config)
                self.assertTrue(config.split("[Button4]")[1].split("\n[")[0].count("Open=#Close"))
                sizes = set()
                for name in ("read-me", "install", "browse", "exit"):
                    for end in ("", "-over", "-click"):
                        width, height, bits, compression = bmp_header(
                            os.path.join(folder, "images", name + end + ".bmp"))
                        self.assertEqual((bits, compression), (24, 0))
                        sizes.add((width, height))
                # One column: every button and state the same size.
                self.assertEqual(len(sizes), 1, sizes)

    def test_texts_go_into_the_file_in_utf_8_which_both_programs_show_alike(self):
        folder = os.path.join(self.root, "words")
        status, _, err = run("new", folder, "--title", "Caf\u00e9 \u2013 Gr\u00fc\u00dfe",
                             "--buttons", "\u00dcber,Exit")
        self.assertEqual(status, 0, err)
        self.assertEqual(problems(check(folder)[1]), [])
        with open(os.path.join(folder, "discmenu.cfg"), "rb") as f:
            self.assertIn("\nTitle=Caf\u00e9 \u2013 Gr\u00fc\u00dfe\n".encode(), f.read())

    def test_new_refuses_a_folder_that_holds_something(self):
        os.makedirs(os.path.join(self.root, "full"))
        with open(os.path.join(self.root, "full", "keep.txt"), "w") as f:
            f.write("mine")
        status, _, err = run("new", os.path.join(self.root, "full"), "--title", "T")
        self.assertEqual(status, 2)
        self.assertIn("exists and is not empty", err)
        self.assertEqual(os.listdir(os.path.join(self.root, "full")), ["keep.txt"])
        # An empty folder is taken.
        os.makedirs(os.path.join(self.root, "empty"))
        self.assertEqual(run("new", os.path.join(self.root, "empty"), "--title", "T")[0], 0)

    def test_button_draws_three_pictures_of_the_size_asked_for(self):
        base = os.path.join(self.root, "go")
        status, out, err = run("button", "Go", "-o", base, "--width", "90", "--height", "40")
        self.assertEqual(status, 0, err)
        states = [base + end + ".bmp" for end in ("", "-over", "-click")]
        self.assertEqual(out.split(), states)
        pictures = set()
        for path in states:
            self.assertEqual(bmp_header(path), (90, 40, 24, 0))
            with open(path, "rb") as f:
                pictures.add(f.read())
        self.assertEqual(len(pictures), 3, "the three states look alike")

    def test_button_refuses_text_that_does_not_fit_and_says_what_it_needs(self):
        cases = [  # (options, words of the refusal)
            (("--width", "30"), "does not fit 30 by "),
            (("--height", "10"), "by 10 pixels: it needs at least "),
            (("--style", "pink"), "unknown style 'pink': the styles are grey, blue, dark"),
        ]
        for options, words in cases:
            with self.subTest(options):
                base = os.path.join(self.root, "wide")
                status, _, err = run("button", "Install the software", "-o", base, *options)
                self.assertEqual(status, 2)
                self.assertIn(words, err)
                self.assertFalse(os.path.exists(base + ".bmp"))
        # The size it names is enough.
        _, _, err = run("button", "Install the software", "-o", base, "--width", "30")
        needed = err.split("needs at least ")[1].split()
        status, _, err = run("button", "Install the software", "-o", base, "--width", needed[0],
                             "--height", needed[2])
        self.assertEqual(status, 0, err)


if __name__ == "__main__":
    unittest.main()
