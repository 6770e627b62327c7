"""What the tests of the Windows programs share: an X server of their own, the test prefix's
Wine on it, and a look at the windows and pixels that Wine shows."""

import os
import subprocess
import tempfile
import time
import unittest

from Xlib import X

from testkit.harness import OutputLines, VirtualScreen, screen_pixel, shown_cursor

WAIT = 15  # seconds: how long anything may take to show under Wine before the test gives up


SHARED_ENVIRONMENT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "cmake", "wine.env")


def shared_environment():
    """What every Wine run of the project shares (cmake/wine.env), as a dictionary."""
    with open(SHARED_ENVIRONMENT) as lines:
        return dict(line.strip().split("=", 1) for line in lines
                    if line.strip() and not line.startswith("#"))


def wine_environment(screen, **extra):
    """The test prefix (from CTest's environment) on the test's own X server."""
    env = dict(os.environ, DISPLAY=screen.name, **shared_environment())
    env.update(extra)
    return env


def stop_wine(screen):
    """Ends every program of the prefix: Wine's shell windows would otherwise stay up."""
    subprocess.run(["wineserver", "-k"], env=wine_environment(screen), check=False)


class WineScreenTestCase(unittest.TestCase):
    """Tests that share one virtual X server, and Wine's desktop on it, for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.screen = VirtualScreen()
        # Cleanups, not tearDownClass: they run too when a set-up fails after this.
        cls.addClassCleanup(cls.screen.close)
        cls.addClassCleanup(stop_wine, cls.screen)
        cls.x = cls.screen.connection
        cls.root = cls.x.screen().root
        # XFixes answers a client only once it has said which version it speaks.
        cls.x.xfixes_query_version()

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=dict(os.environ, DISPLAY=self.screen.name),
                       check=True)

    def screenshot(self, path):
        subprocess.run(["/usr/bin/import", "-window", "root", path],
                       env=dict(os.environ, DISPLAY=self.screen.name), check=True)

    def pixel(self, x, y):
        return screen_pixel(self.screen, x, y)

    def wait_for(self, what, describe, timeout=WAIT):
        """Polls what() until it gives something true, and returns that."""
        deadline = time.monotonic() + timeout
        while True:
            found = what()
            if found:
                return found
            if time.monotonic() > deadline:
                self.fail(f"waited in vain for {describe}")
            time.sleep(0.05)

    def wait_for_pixel(self, x, y, colour):
        self.wait_for(lambda: self.pixel(x, y) == colour, f"{colour} at {x},{y} "
                      f"(shows {self.pixel(x, y)})")

    def shown_cursor(self):
        return shown_cursor(self.x, self.root)

    def windows(self, name=None, wm_class=None):
        """The mapped top-level windows, optionally only those of a name or an X class."""
        found = []
        for window in self.root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                if name is not None and window.get_wm_name() != name:
                    continue
                if wm_class is not None and (window.get_wm_class() or ("", ""))[1] != wm_class:
                    continue
            except Exception:  # gone meanwhile
                continue
            found.append(window)
        return found

    def wait_for_window(self, name=None, wm_class=None):
        return self.wait_for(lambda: self.windows(name, wm_class),
                             f"a window named {name!r} of class {wm_class!r}")[0]

    def geometry(self, window):
        geometry = window.get_geometry()
        place = window.translate_coords(self.root, 0, 0)
        return -place.x, -place.y, geometry.width, geometry.height


class Program:
    """A Windows program under Wine, with the lines it writes to standard output. What Wine
    itself says on standard error is kept: Xlib ends a process with status 1 after an X error
    that Wine does not handle, and says why only there."""

    def __init__(self, command, env, cwd=None):
        self._errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen(["wine", *command], env=env, cwd=cwd,
                                        stdout=subprocess.PIPE, stderr=self._errors,
                                        text=True, errors="replace")
        self.output = OutputLines(self.process.stdout)

    def expect(self, *wanted):
        """Waits for the lines wanted, in order, and returns every line read meanwhile."""
        return self.output.expect(wanted, WAIT)

    def wait(self, timeout=WAIT):
        return self.process.wait(timeout)

    def said(self):
        """What Wine and the program wrote to standard error so far."""
        self._errors.seek(0)
        return self._errors.read().decode(errors="replace")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
