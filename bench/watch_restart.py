"""preview --watch: the time from an edit of Title being saved to the real menu showing the
new caption, on an Xvfb of its own; the goal is one second.
Usage: /usr/bin/python3 bench/watch_restart.py [BUILD-FOLDER]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import display, error

GOAL = 1.0
EDITS = 10
build = sys.argv[1] if len(sys.argv) > 1 else "build"
tool = os.path.join(build, "author", "discmenu-author")
program = os.path.join(build, "app", "discmenu")
root = tempfile.mkdtemp(prefix="bench-watch-")
read_end, write_end = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                         "-noreset", "-nolisten", "tcp"], pass_fds=[write_end],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(write_end)
screen = ":" + os.fdopen(read_end).readline().strip()
connection = display.Display(screen)
disc = os.path.join(root, "disc")
subprocess.run([tool, "new", disc, "--title", "Edit 0", "--buttons", "Read me,Exit"],
               check=True, stdout=subprocess.DEVNULL)
watch = subprocess.Popen([tool, "preview", disc, "--watch", "--program", program],
                         env=dict(os.environ, DISPLAY=screen, SDL_AUDIODRIVER="dummy"),
                         stdout=subprocess.DEVNULL)


def shows(caption):
    for window in connection.screen().root.query_tree().children:
        try:
            wm_class = window.get_wm_class()
            if wm_class and wm_class[1] == "Installer" and window.get_attributes().map_state:
                if window.get_wm_name() in (caption, caption.encode()):
                    return True
        except error.BadWindow:  # the old menu's, gone meanwhile
            pass
    return False


def wait_for(caption):
    deadline = time.monotonic() + 30
    while not shows(caption):
        if time.monotonic() > deadline:
            raise SystemExit(f"the menu never showed {caption!r}")
        time.sleep(0.005)


try:
    wait_for("Edit 0")
    config = os.path.join(disc, "discmenu.cfg")
    with open(config) as f:
        text = f.read()
    times = []
    for n in range(1, EDITS + 1):
        time.sleep(0.5)
        with open(config + ".new", "w") as out:
            out.write(text.replace("\nTitle=Edit 0\n", f"\nTitle=Edit {n}\n"))
        saved = time.monotonic()
        os.rename(config + ".new", config)
        wait_for(f"Edit {n}")
        times.append(time.monotonic() - saved)
    median = statistics.median(times)
    verdict = "within" if median < GOAL else "OVER"
    print(f"watch restart  median {median * 1000:7.1f} ms  max {max(times) * 1000:7.1f} ms  "
          f"(goal {GOAL * 1000:.0f} ms: {verdict})")
finally:
    watch.terminate()
    watch.wait()
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(root, ignore_errors=True)
