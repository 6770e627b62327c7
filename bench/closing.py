"""From the click on a "#Close" button to the end of the process, on the real program under an
Xvfb of its own with SDL's disk audio driver, which plays in real time: the button's click
sound lasts 0.2 s and the closing sound 0.4 s, so the goal is 0.7 s (both sounds and 100 ms).
Median of ten closings.
Usage: /usr/bin/python3 bench/closing.py [BUILD-FOLDER]"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Disc, VirtualScreen, start_menu, write_tone  # noqa: E402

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


def one_closing(program, screen):
    config = ("[Settings]\r\nSound End=end.wav\r\n"
              "[Button1]\r\nGraphic=button.bmp\r\nOpen=#Close\r\nSoundClick=click.wav\r\n")
    disc = Disc(program, config)
    try:
        write_button(os.path.join(disc.folder, "button.bmp"))
        write_tone(os.path.join(disc.folder, "click.wav"), CLICK_SECONDS, 500)
        write_tone(os.path.join(disc.folder, "end.wav"), END_SECONDS, 700)
        env = dict(os.environ, DISPLAY=screen.name)
        subprocess.run(["xdotool", "mousemove", "0", "0"], env=env, check=True)
        menu = start_menu(disc, screen)
        try:
            left, top, _, _ = menu.geometry(menu.window())
            subprocess.run(["xdotool", "mousemove", str(left + WIDTH // 2),
                            str(top + HEIGHT // 2)], env=env, check=True)
            time.sleep(0.3)  # the opening has settled
            clicked = time.monotonic()
            subprocess.run(["xdotool", "click", "1"], env=env, check=True)
            menu.wait()
            return time.monotonic() - clicked
        finally:
            menu.kill()
    finally:
        disc.remove()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    program = os.path.join(build, "app", "discmenu")
    screen = VirtualScreen()
    try:
        times = [one_closing(program, screen) for _ in range(RUNS)]
    finally:
        screen.close()
    median = statistics.median(times)
    verdict = "within" if median <= GOAL else "OVER"
    print(f"click to the end of the process: median {median * 1000:.0f} ms, "
          f"min {min(times) * 1000:.0f} ms; sounds {1000 * (CLICK_SECONDS + END_SECONDS):.0f} ms, "
          f"goal {GOAL * 1000:.0f} ms: {verdict}")


if __name__ == "__main__":
    main()
