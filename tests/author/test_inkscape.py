"""check's advice on a metafile that Inkscape exports: an SVG exported as EMF is reported with
a factor; the drawing scaled by it and exported again is not reported any more."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from testkit.discs import Disc, bmp, check

DRAWING = """<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}"
 viewBox="0 0 300 150"><rect x="10" y="10" width="280" height="130" fill="#2050a0"/>
<circle cx="150" cy="75" r="50" fill="#f0c020"/></svg>
"""


class InkscapeAdvice(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="discmenu-inkscape-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.disc = Disc("[Settings]\nGraphic=logo.emf\n[Button1]\nGraphic=b.bmp\nOpen=#Close\n",
                         [("b.bmp", bmp(40, 20))])
        self.addCleanup(self.disc.remove)

    def export(self, width, height):
        svg = os.path.join(self.root, "logo.svg")
        with open(svg, "w") as out:
            out.write(DRAWING.format(width=width, height=height))
        home = os.path.join(self.root, "home")
        os.makedirs(home, exist_ok=True)
        subprocess.run(["inkscape", svg, "--export-filename=" + os.path.join(self.disc.folder,
                                                                               "logo.emf")],
                       env=dict(os.environ, HOME=home), check=True, capture_output=True,
                       timeout=120)

    def reports(self):
        _, findings = check(self.disc.folder)
        return [f for f in findings if "logo.emf" in f["message"]]

    def test_the_drawing_scaled_by_the_factor_given_is_reported_no_more(self):
        self.export(300, 150)
        (report,) = self.reports()
        self.assertEqual((report["line"], report["severity"]), (2, "warning"))
        self.assertIn("as it records a 1200 dpi device", report["message"])
        factor = float(re.search(r"scale the drawing by ([0-9.]+)", report["message"]).group(1))
        self.export(300 * factor, 150 * factor)
        self.assertEqual(self.reports(), [])


if __name__ == "__main__":
    unittest.main()
