"""Hours of use in minutes: the real menu on a virtual X server, driven through the XTEST
extension (as xdotool drives it; xdotool itself presses Enter on the message boxes) with
enters and leaves over the buttons, clicks that show a message box or fail quietly, and
rests that bring up the tooltip. Every 10 s, at a quiet moment, it records the menu's resident memory, its open
file descriptors and the X resources its connection holds (X-Resource extension); for every
entry it times the movement to the hover picture on the screen.

  /usr/bin/python3 bench/soak.py BUILD [--minutes 30] [--growth-only]

The counts of the full run (30 minutes: 20,000 entries and leaves, 2,000 clicks, 500 rests)
scale with --minutes. Goals: resident memory grows less than 1 MB after the first minute
(after the first tenth of a shorter run), descriptors and X resources do not grow after it,
and the hover shows within 16 ms at the 99th percentile. --growth-only (the test run's short
form, on a machine busy with other tests) holds the growth goals and reports the latency.
It draws the series as BUILD/bench/soak.png and writes BUILD/bench/soak.json."""

import argparse
import json
import os
import random
import subprocess
import sys
import time

from PIL import Image, ImageDraw
import Xlib.error
from Xlib import X, display
from Xlib.ext import res, xtest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "support"))
from testkit.harness import Disc, VirtualScreen, write_bmp, write_tone  # noqa: E402

FULL_MINUTES = 30
FULL_COUNTS = {"moves": 20000, "clicks": 2000, "rests": 500}
SAMPLE_SECONDS = 10
BUTTON = (120, 36)
REST = (0x40, 0x40, 0x40)
# Button 1 shows a message box, button 2 opens a missing file whose fallback is missing too;
# the others only hover. Each has a hover picture of its own colour.
BUTTONS = [
    ((0xC0, 0x30, 0x30), "Open=#MessageBox Soak message\r\nHint=A message\r\n"),
    ((0x30, 0xC0, 0x30), "Open=docs\\missing.txt\r\nOpenAlt=docs\\also-missing.txt\r\n"
                         "Hint=Nothing to open\r\n"),
    ((0x30, 0x30, 0xC0), "Hint=Rest here\r\nSoundEnter=tick.wav\r\n"),
    ((0xC0, 0xC0, 0x30), "Hint=Or here\r\nSoundExit=tick.wav\r\n"),
]
DOUBLE_CLICK_SECONDS = 0.6
GOAL_MEMORY_GROWTH_KB = 1024
GOAL_HOVER_P99_MS = 16.0


def make_disc(program):
    config = "[Settings]\r\nTitle=Soak\r\n"
    disc = Disc(program)
    write_bmp(os.path.join(disc.folder, "rest.bmp"), *BUTTON, REST)
    write_tone(os.path.join(disc.folder, "tick.wav"), 0.03, 880)
    for number, (colour, lines) in enumerate(BUTTONS, 1):
        write_bmp(os.path.join(disc.folder, f"over{number}.bmp"), *BUTTON, colour)
        config += f"[Button{number}]\r\nGraphic=rest.bmp\r\nGraphicOver=over{number}.bmp\r\n{lines}"
    disc.write("discmenu.cfg", config)
    return disc


class Driver:
    def __init__(self, screen, menu_pid):
        self.screen = screen
        self.x = screen.connection
        self.root = self.x.screen().root
        self.pid = menu_pid
        self.env = dict(os.environ, DISPLAY=screen.name)

    def window(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            for window in self.root.query_tree().children:
                wm_class = window.get_wm_class()
                if wm_class and wm_class[1] == "Installer" and \
                        window.get_attributes().map_state == X.IsViewable:
                    place = window.translate_coords(self.root, 0, 0)
                    return -place.x, -place.y
            time.sleep(0.05)
        raise RuntimeError("no menu window")

    def move(self, x, y):
        # Two steps, as a real pointer moves: a button that holds the pointer lets it go at
        # the first movement off it, and the next one enters the button beneath.
        xtest.fake_input(self.x, X.MotionNotify, x=x - 1, y=y)
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.sync()

    def pixel(self, x, y):
        image = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        b, g, r = image.data[0], image.data[1], image.data[2]
        return r, g, b

    def wait_pixel(self, x, y, colour, timeout=5.0):
        deadline = time.monotonic() + timeout
        while self.pixel(x, y) != colour:
            if time.monotonic() > deadline:
                return False
        return True

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def top_windows(self):
        """(attributes, caption) of each top-level window; one gone meanwhile is left out."""
        found = []
        for window in self.root.query_tree().children:
            try:
                name = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"), 0)
                found.append((window.get_attributes(), name.value if name else b""))
            except Xlib.error.XError:
                pass
        return found

    def viewable_override_windows(self):
        return sum(attributes.override_redirect and attributes.map_state == X.IsViewable
                   for attributes, _ in self.top_windows())

    def has_box(self):
        return any(caption == b"Message" and attributes.map_state == X.IsViewable
                   for attributes, caption in self.top_windows())

    def wait(self, condition, timeout=5.0):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.005)
        return True


class ClientResources:
    """The X resources one process's connection holds, as the X-Resource extension tells."""

    def __init__(self, display_name, pid):
        self.x = display.Display(display_name)
        self.pid = pid

    def query(self):
        """The counts by type, and the bytes of its pixmaps."""
        asked = [{"client": 0, "mask": res.LocalClientPIDMask}]
        for client in self.x.res_query_client_ids(asked).ids:
            if client.spec.mask == res.LocalClientPIDMask and client.value and \
                    client.value[0] == self.pid:
                base = client.spec.client
                types = self.x.res_query_client_resources(base).types
                counts = {self.x.get_atom_name(t.resource_type): t.count for t in types}
                return counts, self.x.res_query_client_pixmap_bytes(base).bytes
        return {}, 0


def process_figures(pid):
    with open(f"/proc/{pid}/status") as status:
        rss = next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
    return rss, len(os.listdir(f"/proc/{pid}/fd"))


def plan(counts, seed=1):
    actions = ["move"] * counts["moves"] + ["click"] * counts["clicks"] + \
        ["rest"] * counts["rests"]
    random.Random(seed).shuffle(actions)
    return actions


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))] if ordered else None


def draw(samples, path, title):
    """Memory, descriptors and X resources over time, one band each."""
    width, band, margin = 900, 180, 50
    image = Image.new("RGB", (width, 3 * band + 40), "white")
    pen = ImageDraw.Draw(image)
    pen.text((margin, 8), title, fill="black")
    end = max(s["t"] for s in samples) or 1
    series = [("resident memory (KB)", "rss_kb", "firebrick"),
              ("open file descriptors", "fds", "darkgreen"),
              ("X resources held", "x_resources", "navy")]
    for row, (label, key, colour) in enumerate(series):
        top = 30 + row * band
        values = [s[key] for s in samples]
        low, high = min(values), max(values)
        if high == low:
            low, high = low - 1, high + 1
        pen.rectangle([margin, top, width - 10, top + band - 30], outline="grey")
        pen.text((margin + 4, top + 2), f"{label}: {values[0]} .. {values[-1]} "
                 f"(min {min(values)}, max {max(values)})", fill=colour)
        points = [(margin + (width - 10 - margin) * s["t"] / end,
                   top + band - 34 - (band - 48) * (s[key] - low) / (high - low))
                  for s in samples]
        if len(points) > 1:
            pen.line(points, fill=colour, width=2)
        pen.text((margin, top + band - 28), "0 s", fill="grey")
        pen.text((width - 60, top + band - 28), f"{end:.0f} s", fill="grey")
    image.save(path)


def run(build, minutes, growth_only):
    program = os.path.join(build, "app", "discmenu")
    scale = minutes / FULL_MINUTES
    counts = {key: max(1, round(value * scale)) for key, value in FULL_COUNTS.items()}
    duration = minutes * 60
    warm_up = min(60, duration / 10)

    screen = VirtualScreen()
    disc = make_disc(program)
    env = dict(os.environ, DISPLAY=screen.name, SDL_AUDIODRIVER="dummy",
               HOME=os.path.join(disc.root), XDG_CACHE_HOME=os.path.join(disc.root, "cache"),
               DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(disc.root, "no-bus"))
    menu = subprocess.Popen([disc.program], cwd=disc.root, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    driver = Driver(screen, menu.pid)
    try:
        left, top = driver.window()
        centres = [(left + BUTTON[0] // 2, top + BUTTON[1] * i + BUTTON[1] // 2)
                   for i in range(len(BUTTONS))]
        outside = (left + 400, top + 300) if left > 400 else (5, 5)
        samples, latencies, failures = [], [], []
        resources_of_menu = ClientResources(screen.name, menu.pid)
        start = time.monotonic()

        def sample():
            # At a quiet moment, so that a hint or a box that happens to show is not counted:
            # the pointer off the window, nothing but the menu on the screen.
            driver.move(*outside)
            driver.wait(lambda: driver.viewable_override_windows() == 0 and not driver.has_box())
            time.sleep(0.05)
            rss, fds = process_figures(menu.pid)
            resources, pixmap_bytes = resources_of_menu.query()
            samples.append({"t": round(time.monotonic() - start, 1), "rss_kb": rss, "fds": fds,
                            "x_resources": sum(resources.values()), "x_by_type": resources,
                            "pixmap_bytes": pixmap_bytes})

        actions = plan(counts)
        current = None
        next_sample = start
        last_click = start
        for number, action in enumerate(actions):
            if time.monotonic() >= next_sample:
                sample()
                current = None
                next_sample += SAMPLE_SECONDS
            due = start + duration * number / len(actions)
            time.sleep(max(0.0, due - time.monotonic()))
            if menu.poll() is not None:
                failures.append(f"the menu ended with {menu.returncode}")
                break
            if action == "move":
                # Onto another button, or off the window now and then: one leave, one entry.
                target = random.Random(number).randrange(len(BUTTONS) + 1)
                if target == len(BUTTONS) or target == current:
                    driver.move(*outside)
                    current = None
                    continue
                x, y = centres[target]
                moved = time.perf_counter()
                driver.move(x, y)
                if driver.wait_pixel(x, y, BUTTONS[target][0]):
                    latencies.append((time.perf_counter() - moved) * 1000)
                else:
                    failures.append(f"no hover picture on button {target + 1} at {number}")
                current = target
            elif action == "rest":
                target = 2 + number % 2
                driver.move(*outside)
                driver.move(*centres[target])
                current = target
                if not driver.wait(lambda: driver.viewable_override_windows() > 0):
                    failures.append(f"no tooltip at {number}")
            else:
                # Apart from the last click by more than the double-click time, which would
                # make this press the second of a double-click and no click of its own.
                time.sleep(max(0.0, last_click + DOUBLE_CLICK_SECONDS - time.monotonic()))
                target = number % 2
                driver.move(*centres[target])
                current = target
                driver.xdotool("click", 1)
                last_click = time.monotonic()
                if target == 0:
                    if not driver.wait(driver.has_box):
                        failures.append(f"no message box at {number}")
                        continue
                    driver.xdotool("key", "Return")
                    if not driver.wait(lambda: not driver.has_box()):
                        failures.append(f"the box stayed at {number}")
        time.sleep(max(0.0, start + duration - time.monotonic()))
        sample()
    finally:
        menu.kill()
        menu.wait()
        screen.close()
        disc.remove()

    settled = [s for s in samples if s["t"] >= warm_up]
    base = settled[0] if settled else samples[0]
    peak = max(settled or samples, key=lambda s: s["rss_kb"])
    report = {
        "minutes": minutes, "counts": counts, "warm_up_s": warm_up,
        "rss_kb_first": samples[0]["rss_kb"], "rss_kb_after_warm_up": base["rss_kb"],
        "rss_kb_last": samples[-1]["rss_kb"], "rss_growth_kb": peak["rss_kb"] - base["rss_kb"],
        "fds": [min(s["fds"] for s in settled), max(s["fds"] for s in settled)],
        "x_resources": [min(s["x_resources"] for s in settled),
                        max(s["x_resources"] for s in settled)],
        "hover_ms": {"count": len(latencies), "p50": percentile(latencies, 0.5),
                     "p99": percentile(latencies, 0.99), "max": max(latencies, default=None)},
        "failures": failures[:20], "failure_count": len(failures),
        "samples": samples,
    }
    verdicts = {
        "memory": report["rss_growth_kb"] < GOAL_MEMORY_GROWTH_KB,
        "descriptors": report["fds"][1] <= base["fds"],
        "x resources": report["x_resources"][1] <= base["x_resources"],
        "no failures": not failures,
    }
    hover_ok = report["hover_ms"]["p99"] is not None and \
        report["hover_ms"]["p99"] <= GOAL_HOVER_P99_MS
    if not growth_only:
        verdicts["hover p99"] = hover_ok
    report["verdicts"] = verdicts

    out = os.path.join(build, "bench")
    os.makedirs(out, exist_ok=True)
    name = "soak" if not growth_only else "soak-short"
    with open(os.path.join(out, name + ".json"), "w") as summary:
        json.dump(report, summary, indent=1)
    draw(samples, os.path.join(out, name + ".png"),
         f"discmenu soak, {minutes} min: {counts}")
    print(json.dumps({k: v for k, v in report.items() if k != "samples"}, indent=1))
    print(f"hover p99 {report['hover_ms']['p99']:.2f} ms (goal {GOAL_HOVER_P99_MS} ms)"
          + ("" if not growth_only else ", reported only"))
    return 0 if all(verdicts.values()) else 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--minutes", type=float, default=FULL_MINUTES)
    parser.add_argument("--growth-only", action="store_true")
    args = parser.parse_args()
    return run(os.path.abspath(args.build), args.minutes, args.growth_only)


if __name__ == "__main__":
    sys.exit(main())
