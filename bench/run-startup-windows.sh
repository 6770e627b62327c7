#!/usr/bin/env bash
# Times the Windows launcher's start-up to its first frame on the demo disc under Wine
# against the least a Win32 program must do for the same frame and opening sound, on Xvfb:
# both start the opening sound before their window exists, and bench_first_frame (of the
# Linux build) times each to the moment its window holds its complete frame. Prints the
# ratio of the medians, the process lifetimes (hyperfine), the peak memory of each and the
# size of discmenu.exe. Wine has one audio device, which writes to /dev/null.
# Usage: bench/run-startup-windows.sh [windows build folder] [linux build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-windows}" && pwd)
first_frame="$(cd "${2:-$top/build}" && pwd)/bench/bench_first_frame"
work=$(mktemp -d)
. "$top/bench/wine-screen.sh"
wine_screen "$build"

cp -r "$top/examples/demo/." "$work/"
cp "$build/bench_startup_launcher.exe" "$build/bench_startup_baseline.exe" "$work/"
cd "$work"

sound="$(sed -n 's/^Sound Start=//p' discmenu.cfg | tr -d '\r')"
read -r width height < <(wine bench_startup_launcher.exe | tr -d '\r')
launcher="wine bench_startup_launcher.exe"
baseline="wine bench_startup_baseline.exe $width $height $sound"

wine=$(command -v wine)
"$first_frame" 30 "$wine" bench_startup_launcher.exe --stay >"$work/frame-launcher"
"$first_frame" 30 "$wine" bench_startup_baseline.exe "$width" "$height" "$sound" --stay \
  >"$work/frame-baseline"
hyperfine --warmup 5 --runs 30 --export-json "$work/times.json" -N "$launcher" "$baseline" >/dev/null
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }
launcher_kb=$(peak $launcher)
baseline_kb=$(peak $baseline)
/usr/bin/python3 - "$work" "$build/discmenu.exe" "$launcher_kb" "$baseline_kb" <<'PY'
import json, os, statistics, sys
work = sys.argv[1]
# The programs' own output shares the lines: the times are those of one number alone.
def times(name):
    return [float(line) for line in open(f"{work}/frame-{name}") if len(line.split()) == 1]
frame = {name: statistics.median(times(name)) for name in ("launcher", "baseline")}
print(f"median first complete frame under Wine: launcher {frame['launcher']:.1f} ms, "
      f"baseline {frame['baseline']:.1f} ms, ratio {frame['launcher'] / frame['baseline']:.2f}")
results = json.load(open(f"{work}/times.json"))["results"]
launcher, baseline = (r["median"] for r in results)
print(f"median process lifetime under Wine: launcher {launcher*1000:.1f} ms, "
      f"baseline {baseline*1000:.1f} ms, ratio {launcher/baseline:.2f}")
launcher_kb, baseline_kb = int(sys.argv[3]), int(sys.argv[4])
print(f"peak memory (the Wine process): launcher {launcher_kb} kB, baseline {baseline_kb} kB, "
      f"ratio {launcher_kb / baseline_kb:.2f}")
print(f"discmenu.exe: {os.path.getsize(sys.argv[2])} bytes")
PY
