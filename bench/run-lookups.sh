#!/usr/bin/env bash
# What a button costs the launcher in system calls and time: discs of 1, 100 and 1,000 buttons
# (three pictures, a hint, two actions and three sounds each), the launcher up to its first
# frame under Xvfb. `strace -c -f` counts the file-system calls, the stats of discmenu.cfg
# are counted by name, and hyperfine gives the lifetime on 1,000 buttons against 1; the peak
# memory on 1,000 buttons against that on the demo disc.
# Usage: bench/run-lookups.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

/usr/bin/python3 - "$work" <<'PY'
import os, struct, sys
def bmp(width, height, rgb):
    row = bytes([rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16]) * width
    row += b"\0" * (-len(row) % 4)
    bits = row * height
    return (b"BM" + struct.pack("<IHHI", 54 + len(bits), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 0, 0, 0, 0) + bits)
for count in (1, 100, 1000):
    disc = os.path.join(sys.argv[1], f"disc{count}")
    os.makedirs(disc)
    open(os.path.join(disc, "banner.bmp"), "wb").write(bmp(200, 40, 0x336699))
    open(os.path.join(disc, "logo.bmp"), "wb").write(bmp(60, 80, 0x993366))
    config = ("[Settings]\nTitle=Bench\nBorder=On\nColor=C0C0C0\n"
              "Banner Graphic=banner.bmp\nGraphic=logo.bmp\n")
    for n in range(1, count + 1):
        for kind in ("normal", "over", "click"):
            open(os.path.join(disc, f"{kind}{n}.bmp"), "wb").write(bmp(48, 16, 0x010203 * n % 0xFFFFFF))
        config += (f"[Button{n}]\nGraphic=normal{n}.bmp\nGraphicOver=over{n}.bmp\n"
                   f"GraphicClick=click{n}.bmp\nOpen=setup{n}.exe\nOpenAlt=#Close\nHint=Button {n}\n"
                   "SoundClick=click.wav\nSoundEnter=enter.wav\nSoundExit=exit.wav\n")
    path = os.path.join(disc, "discmenu.cfg")
    open(path, "w").write(config)
    # As on a disc: written long ago, so that no lookup reads it again for being new.
    os.utime(path, (1_000_000_000, 1_000_000_000))
PY
mkdir "$work/demo"
cp -r "$top/examples/demo/." "$work/demo/"
for disc in disc1 disc100 disc1000 demo; do cp "$build/bench/bench_startup_launcher" "$work/$disc/"; done

. "$top/bench/virtual-screen.sh"
start_virtual_screen "$work" 1024x768

fs_calls='openat,open,read,pread64,close,newfstatat,fstat,stat,lstat,statx,access,getdents64,readlink,lseek,mmap'
for count in 1 100 1000; do
  (cd "$work/disc$count" && strace -f -c -o "$work/calls$count" -e trace="$fs_calls" \
    ./bench_startup_launcher >/dev/null)
  (cd "$work/disc$count" && strace -f -o "$work/stats$count" -e trace=%stat,%fstat \
    ./bench_startup_launcher >/dev/null)
done
hyperfine --warmup 2 --runs 10 --export-json "$work/times.json" -N \
  "$work/disc1/bench_startup_launcher" "$work/disc1000/bench_startup_launcher" >/dev/null
peak() { (cd "$1" && /usr/bin/time -v ./bench_startup_launcher 2>&1 >/dev/null |
  sed -n 's/.*Maximum resident set size (kbytes): //p'); }
peak "$work/disc1000" >"$work/peak1000"
peak "$work/demo" >"$work/peakdemo"

/usr/bin/python3 - "$work" <<'PY'
import json, re, sys
work = sys.argv[1]
def calls(count):
    total = 0
    for line in open(f"{work}/calls{count}"):
        fields = line.split()
        if len(fields) >= 5 and fields[-1] != "total" and fields[3].isdigit():
            total += int(fields[3])
    return total
def config_stats(count):
    return sum(1 for line in open(f"{work}/stats{count}") if "discmenu.cfg" in line)
# Each button reads nine keys, each in its dated form and then plain.
lookups = 18
c1, c100, c1000 = calls(1), calls(100), calls(1000)
s100, s1000 = config_stats(100), config_stats(1000)
print(f"file-system calls: 1 button {c1}, 100 buttons {c100}, 1000 buttons {c1000}; "
      f"per button {(c1000 - c100) / 900:.1f}")
print(f"stats of discmenu.cfg per button {(s1000 - s100) / 900:.1f}, "
      f"per lookup {(s1000 - s100) / 900 / lookups:.2f}")
one, thousand = (r["median"] for r in json.load(open(f"{work}/times.json"))["results"])
print(f"median lifetime: 1 button {one * 1000:.1f} ms, 1000 buttons {thousand * 1000:.1f} ms, "
      f"ratio {thousand / one:.2f}")
big, demo = (int(open(f"{work}/peak{name}").read()) for name in ("1000", "demo"))
print(f"peak memory: 1000 buttons {big} kB, the demo disc {demo} kB, ratio {big / demo:.2f}")
PY
