#!/usr/bin/python3
"""Menus of many buttons naming one picture, and a metafile of millions of records: for each
disc the seconds until the menu's window is mapped, its peak resident memory, and (Linux) how
long a request to end sent then takes to end it; for the Linux program and, with --windows,
the Windows one under Wine, on an Xvfb of its own.

Goals: 2,000 buttons of one 400 by 300 bitmap within 1.5 times the peak of one such button
plus 10 MB; the 1 MiB configuration of 37,845 buttons of 200 by 100 shown within 3 s and
under 300 MB on both systems; 1,000 buttons no slower than before.

Usage: many_buttons.py LINUX-PROGRAM [--windows EXE] [--wait SECONDS] [--only WORD...]"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "support"))
from testkit.harness import VirtualScreen, write_bmp  # noqa: E402
from Xlib import X  # noqa: E402


def buttons(count, picture, width, height):
    def make(folder):
        write_bmp(os.path.join(folder, picture), width, height, (0x30, 0x60, 0x90))
        return "[Settings]\r\nTitle=Many\r\n" + "".join(
            f"[Button{n}]\r\nGraphic={picture}\r\n" for n in range(1, count + 1))
    return make


def megabyte_of_buttons(folder):
    """The most sections of one picture that fit in 1 MiB: 37,845 of them."""
    write_bmp(os.path.join(folder, "b.bmp"), 200, 100, (0x30, 0x60, 0x90))
    text, n = "[Settings]\r\nTitle=Many\r\n", 1
    while True:
        section = f"[Button{n}]\r\nGraphic=b.bmp\r\n"
        if len(text) + len(section) > 1 << 20:
            return text
        text += section
        n += 1


def setpixel_metafile(records):
    """A placeable WMF of that many META_SETPIXEL records, as the logo."""
    def make(folder):
        words = (18 + records * 14 + 6) // 2
        body = struct.pack("<HHHIHIH", 1, 9, 0x300, words, 0, 7, 0)
        record = struct.pack("<IHHHhh", 7, 0x041F, 0x00FF, 0x0000, 5, 5)
        placeable = struct.pack("<IHhhhhHIH", 0x9AC6CDD7, 0, 0, 0, 100, 100, 96, 0, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", placeable[:20]):
            checksum ^= word
        placeable = placeable[:20] + struct.pack("<H", checksum)
        with open(os.path.join(folder, "logo.wmf"), "wb") as out:
            out.write(placeable + body)
            out.write(record * records)
            out.write(struct.pack("<IH", 3, 0))
        return "[Settings]\r\nTitle=Many\r\nGraphic=logo.wmf\r\n"
    return make


DISCS = [
    ("1 button of 400x300", buttons(1, "b.bmp", 400, 300)),
    ("2,000 buttons of one 400x300", buttons(2000, "b.bmp", 400, 300)),
    ("1,000 buttons of one 200x100", buttons(1000, "b.bmp", 200, 100)),
    ("8,000 buttons of one 200x100", buttons(8000, "b.bmp", 200, 100)),
    ("500 buttons of one 1000x1000", buttons(500, "b.bmp", 1000, 1000)),
    ("1 MiB: 37,845 buttons of one 200x100", megabyte_of_buttons),
    ("a WMF of 2 million SETPIXEL records", setpixel_metafile(2_000_000)),
]


def mapped(screen, wm_class):
    root = screen.connection.screen().root
    for window in root.query_tree().children:
        try:
            found = window.get_wm_class()
            if found and found[1] == wm_class and \
                    window.get_attributes().map_state == X.IsViewable:
                return True
        except Exception:
            continue
    return False


def peak_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0.0


def windows_pid(folder):
    """The Windows program's own process, which Wine starts apart from the one we start."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                words = cmdline.read().split(b"\0")
            if any(word.endswith(b"discmenu.exe") for word in words) and \
                    os.readlink(f"/proc/{entry}/cwd") == folder:
                return int(entry)
        except OSError:
            continue
    return None


def measure(screen, command, folder, env, wm_class, wait, windows):
    started = time.monotonic()
    process = subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    shown, peak = None, 0.0
    while time.monotonic() - started < wait and process.poll() is None:
        pid = windows_pid(folder) if windows else process.pid
        if pid:
            peak = max(peak, peak_mb(pid))
        if mapped(screen, wm_class):
            shown = time.monotonic() - started
            break
        time.sleep(0.02)
    pid = windows_pid(folder) if windows else process.pid
    if pid:
        peak = max(peak, peak_mb(pid))
    # A request to end once the window is up: how long the menu takes to answer it.
    ended = None
    if shown is not None and not windows:
        asked = time.monotonic()
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(wait)
            ended = time.monotonic() - asked
        except subprocess.TimeoutExpired:
            pass
    process.kill()
    process.wait()
    return shown, peak, ended


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--windows")
    parser.add_argument("--wait", type=float, default=60)
    parser.add_argument("--only", nargs="*")
    args = parser.parse_args()
    screen = VirtualScreen()
    work = tempfile.mkdtemp(prefix="discmenu-bench-")
    env = dict(os.environ, DISPLAY=screen.name, SDL_AUDIODRIVER="dummy")
    # A prefix of 700 MB: one made before may be given as WINEPREFIX.
    prefix = os.environ.get("WINEPREFIX") or os.path.join(work, "wineprefix")
    wine_env = dict(env, WINEPREFIX=prefix, WINEDEBUG="-all",
                    WINEDLLOVERRIDES="winemenubuilder.exe=d;winealsa.drv,winepulse.drv=d")
    try:
        if args.windows:
            subprocess.run([os.path.join(os.path.dirname(__file__), "..", "scripts",
                                         "wine-prefix.sh"), wine_env["WINEPREFIX"]], check=True)
            subprocess.Popen(["wineserver", "-p"], env=wine_env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).wait()
        print(f"{'disc':40} {'system':8} {'shown after':>12} {'peak':>10} {'ends in':>10}")
        for name, make in DISCS:
            if args.only and not any(word in name for word in args.only):
                continue
            folder = os.path.join(work, "disc")
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            with open(os.path.join(folder, "discmenu.cfg"), "w", newline="") as config:
                config.write(make(folder))
            # Each program reads the configuration beside itself.
            shutil.copy2(args.program, os.path.join(folder, "discmenu"))
            runs = [("Linux", ["./discmenu"], env, "Installer", False)]
            if args.windows:
                shutil.copy2(args.windows, os.path.join(folder, "discmenu.exe"))
                runs.append(("Windows", ["wine", "discmenu.exe"], wine_env, "discmenu.exe", True))
            for system, command, run_env, wm_class, windows in runs:
                shown, peak, ended = measure(screen, command, folder, run_env, wm_class,
                                             args.wait, windows)
                when = f"{shown:.2f} s" if shown is not None else f"> {args.wait:.0f} s"
                end = f"{ended:.2f} s" if ended is not None else "-"
                print(f"{name:40} {system:8} {when:>12} {peak:7.0f} MB {end:>10}", flush=True)
    finally:
        if args.windows:
            subprocess.run(["wineserver", "-k"], env=wine_env, check=False)
        screen.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
