#!/usr/bin/env bash
# Times the launcher's start-up on the demo disc against the SDL baseline under Xvfb, with
# SDL's dummy audio driver for both: the time to the first complete frame on the X server
# (what a person sees, by bench_first_frame) and the process's whole lifetime (hyperfine),
# with the ratio of the medians, and the peak memory of each.
# Usage: bench/run-startup.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

cp -r "$top/examples/demo/." "$work/"
cp "$build/bench/bench_startup_launcher" "$build/bench/bench_startup_baseline" "$work/"
. "$top/bench/virtual-screen.sh"
# The pointer off the windows: a person who has not moved the mouse yet sees no button lit,
# no hint.
start_virtual_screen "$work" 1024x768

sound="$work/$(sed -n 's/^Sound Start=//p' "$work/discmenu.cfg" | tr '\\' / | tr -d '\r')"
read -r width height < <("$work/bench_startup_launcher")
launcher="$work/bench_startup_launcher"
baseline="$work/bench_startup_baseline $width $height $sound"

"$build/bench/bench_first_frame" 40 $launcher --stay >"$work/frame-launcher"
"$build/bench/bench_first_frame" 40 $baseline --stay >"$work/frame-baseline"
# The program of make dist, where there is one: the one that goes on discs.
dist="$top/dist/discmenu-linux-x86_64/discmenu"
if [ -x "$dist" ]; then
  cp "$dist" "$work/discmenu"
  "$build/bench/bench_first_frame" 40 "$work/discmenu" >"$work/frame-dist"
fi
hyperfine --warmup 5 --runs 40 --export-json "$work/times.json" -N "$launcher" "$baseline"
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }
launcher_kb=$(peak $launcher)
baseline_kb=$(peak $baseline)
# It runs until it is closed: a termination signal closes it as the window manager would.
dist_kb=0
[ -x "$dist" ] && dist_kb=$(peak timeout -s TERM 2 "$work/discmenu" || true)
/usr/bin/python3 - "$work/times.json" "$launcher_kb" "$baseline_kb" "$work/frame-launcher" \
  "$work/frame-baseline" "$dist_kb" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
launcher, baseline = (r["median"] for r in results)
launcher_kb, baseline_kb = int(sys.argv[2]), int(sys.argv[3])
frame_launcher, frame_baseline = (statistics.median(map(float, open(name))) for name in sys.argv[4:6])
print(f"median first complete frame: launcher {frame_launcher:.1f} ms, baseline "
      f"{frame_baseline:.1f} ms, ratio {frame_launcher/frame_baseline:.2f}")
try:
    frame_dist = statistics.median(map(float, open(sys.argv[4].replace("launcher", "dist"))))
    print(f"median first complete frame of make dist's program: {frame_dist:.1f} ms, ratio "
          f"{frame_dist/frame_baseline:.2f}")
except FileNotFoundError:
    pass
print(f"median process lifetime: launcher {launcher*1000:.1f} ms, baseline {baseline*1000:.1f} ms, "
      f"ratio {launcher/baseline:.2f}")
print(f"peak memory: launcher {launcher_kb} kB, baseline {baseline_kb} kB, "
      f"ratio {launcher_kb/baseline_kb:.2f}")
dist_kb = int(sys.argv[6])
if dist_kb:
    print(f"peak memory of make dist's program: {dist_kb} kB, ratio {dist_kb/baseline_kb:.2f}")
PY
