"""From the click on a "#Close" button to the end of the process, on the real program under an
Xvfb of its own: the button's click sound lasts 0.2 s and the closing sound 0.4 s, so the
goal is 0.7 s (both sounds and 100 ms). Median of ten closings.
The Linux program plays through SDL's disk audio driver, in real time. With --windows,
discmenu.exe runs under Wine in the build folder's benchmark prefix, its one ALSA device a
file, which takes the samples faster than they play: there the figure stays below the goal
whatever the sounds cost, and shows what the rest of closing costs under Wine.
Usage: /usr/bin/python3 bench/closing.py [BUILD-FOLDER] | --windows [WINDOWS-BUILD-FOLDER]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from testkit.harness import Disc, Menu, VirtualScreen, start_menu, write_tone  # noqa: E402
from testkit.wine import shared_environment  # noqa: E402
from Xlib import X  # noqa: E402

CLICK_SECONDS, END_SECONDS = 0.2, 0.4
GOAL = CLICK_SECONDS + END_SECONDS + 0.1
RUNS = 10
WIDTH, HEIGHT = 120, 40


def write_button(path):
    row = bytes([0x90, 0x60, 0x30]) * WIDTH
    bits = row * HEIGHT
    header = (b"BM" + (54 + len(bits)).to_bytes(4, "little") + bytes(4) +
              (54).to_bytes(4, "little") + (40).to_bytes(4, "little") +
              WIDTH.to_bytes(4, "little") + HEIGHT.to_bytes(4, "little") +
              (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24))
    with open(path, "wb") as out:
        out.write(header + bits)


def one_closing(program, screen, windows):
    config = ("[Settings]\r\nSound End=end.wav\r\n"
              "[Button1]\r\nGraphic=button.bmp\r\nOpen=#Close\r\nSoundClick=click.wav\r\n")
    disc = Disc(program, config)
    try:
        write_button(os.path.join(disc.folder, "button.bmp"))
        write_tone(os.path.join(disc.folder, "click.wav"), CLICK_SECONDS, 500)
        write_tone(os.path.join(disc.folder, "end.wav"), END_SECONDS, 700)
        env = dict(os.environ, DISPLAY=screen.name)
        subprocess.run(["xdotool", "mousemove", "0", "0"], env=env, check=True)
        if windows:
            os.rename(disc.program, disc.program + ".exe")
            menu = Menu(screen, subprocess.Popen(["wine", disc.program + ".exe"], cwd=disc.folder,
                                                 env=windows, stdout=subprocess.DEVNULL,
                                                 stderr=subprocess.DEVNULL))
        else:
            menu = start_menu(disc, screen)
        try:
            left, top, _, _ = menu.geometry(
                wine_window(screen, menu) if windows else menu.window())
            subprocess.run(["xdotool", "mousemove", str(left + WIDTH // 2),
                            str(top + HEIGHT // 2)], env=env, check=True)
            time.sleep(0.5)  # the opening has settled
            clicked = time.monotonic()
            subprocess.run(["xdotool", "click", "1"], env=env, check=True)
            menu.process.wait()  # blocking: a timeout would poll it, tens of ms late
            return time.monotonic() - clicked
        finally:
            menu.kill()
    finally:
        disc.remove()


def wine_window(screen, menu):
    """The program's window under Wine, whose X class is the program file's name."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        for window in screen.connection.screen().root.query_tree().children:
            wm_class = window.get_wm_class()
            if wm_class and wm_class[0] == "discmenu.exe" and \
                    window.get_attributes().map_state == X.IsViewable:
                return window
        time.sleep(0.05)
    raise AssertionError("no menu window appeared")


def wine_environment(build, screen, home):
    """The benchmark prefix of the build folder, made once, its server kept running."""
    prefix = os.path.join(os.path.abspath(build), "wineprefix-bench")
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    subprocess.run([os.path.join(top, "scripts", "wine-prefix.sh"), prefix], check=True)
    with open(os.path.join(home, ".asoundrc"), "w") as out:
        out.write('pcm.!default { type file slave.pcm null file "/dev/null" format raw }\n')
    env = dict(os.environ, **shared_environment(), WINEPREFIX=prefix, DISPLAY=screen.name,
               HOME=home)
    subprocess.run(["wineserver", "-p"], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return env


def main():
    windows = len(sys.argv) > 1 and sys.argv[1] == "--windows"
    arguments = sys.argv[2:] if windows else sys.argv[1:]
    build = arguments[0] if arguments else ("build-windows" if windows else "build")
    program = os.path.join(build, "discmenu.exe") if windows else os.path.join(build, "app",
                                                                                "discmenu")
    screen = VirtualScreen()
    home = tempfile.mkdtemp(prefix="discmenu-closing-")
    env = None
    try:
        env = wine_environment(build, screen, home) if windows else None
        times = [one_closing(program, screen, env) for _ in range(RUNS)]
    finally:
        if env:
            subprocess.run(["wineserver", "-k"], env=env, check=False)
        shutil.rmtree(home, ignore_errors=True)
        screen.close()
    median = statistics.median(times)
    verdict = "within" if median <= GOAL else "OVER"
    print(f"click to the end of the process: median {median * 1000:.0f} ms, "
          f"min {min(times) * 1000:.0f} ms; sounds {1000 * (CLICK_SECONDS + END_SECONDS):.0f} ms, "
          f"goal {GOAL * 1000:.0f} ms: {verdict}")


if __name__ == "__main__":
    main()
