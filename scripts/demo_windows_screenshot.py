"""Opens the staged demo disc's Windows menu under Wine on a virtual X server, saves a
picture of the window, and closes the menu with Alt+F4."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "support"))
from testkit.harness import VirtualScreen  # noqa: E402
from Xlib import X  # noqa: E402


def menu_window(screen, process, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for window in screen.connection.screen().root.query_tree().children:
            wm_class = window.get_wm_class()
            if wm_class and wm_class[1] == "discmenu.exe" and window.get_wm_name() and \
                    window.get_attributes().map_state == X.IsViewable:
                return window
        if process.poll() is not None:
            raise SystemExit(f"the menu ended early: {process.returncode}")
        time.sleep(0.05)
    raise SystemExit("no menu window appeared")


def main(stage, picture):
    screen = VirtualScreen()
    # No sound device on a machine without a display: ALSA's complaints stay out.
    env = dict(os.environ, DISPLAY=screen.name,
               WINEDLLOVERRIDES=os.environ.get("WINEDLLOVERRIDES", "") + ";winealsa.drv,winepulse.drv=d")
    try:
        screen.connection.screen().root.warp_pointer(0, 0)
        screen.connection.sync()
        process = subprocess.Popen(["wine", "discmenu.exe"], cwd=stage, env=env)
        window = menu_window(screen, process)
        time.sleep(1.0)  # the first frame and the opening sound
        subprocess.run(["/usr/bin/import", "-display", screen.name, "-window", hex(window.id),
                        picture], check=True)
        subprocess.run(["xdotool", "mousemove", "1", "1", "key", "alt+F4"], env=env, check=True)
        status = process.wait(30)
        print(f"The menu's picture is in {picture}.")
        return status
    finally:
        subprocess.run(["wineserver", "-k"], env=env, check=False)
        screen.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
