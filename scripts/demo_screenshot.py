"""Opens the staged demo disc's menu on a virtual X server, saves a picture of the window,
and closes the menu the way a window manager would."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "support"))
from testkit.harness import Menu, VirtualScreen  # noqa: E402


def main(stage, picture):
    screen = VirtualScreen()
    try:
        # The pointer starts in the middle of the screen, over the menu; the picture shows the
        # menu at rest.
        screen.connection.screen().root.warp_pointer(0, 0)
        screen.connection.sync()
        env = dict(os.environ, DISPLAY=screen.name)
        menu = Menu(screen, subprocess.Popen([os.path.join(stage, "discmenu")], env=env))
        window = menu.window()
        time.sleep(1.0)  # the first frame and the opening sound
        subprocess.run(["/usr/bin/import", "-display", screen.name, "-window", hex(window.id),
                        picture], check=True)
        menu.request_close(window)
        status = menu.wait(30)
        print(f"The menu's picture is in {picture}.")
        return status
    finally:
        screen.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
