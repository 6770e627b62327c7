#!/usr/bin/env bash
# Times the Windows launcher's start-up to its first frame on the demo disc under Wine
# against the least a Win32 program must do for the same frame and opening sound, on Xvfb,
# and prints the ratio of the medians and the size of discmenu.exe. Wine has one audio
# device, which writes to /dev/null. Usage: bench/run-startup-windows.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-windows}" && pwd)
work=$(mktemp -d)
set -a
. "$top/cmake/wine.env"
set +a
export WINEPREFIX="$build/wineprefix-bench"
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
"$top/scripts/wine-prefix.sh" "$WINEPREFIX"

cp -r "$top/examples/demo/." "$work/"
cp "$build/bench_startup_launcher.exe" "$build/bench_startup_baseline.exe" "$work/"
mkdir "$work/home"
echo 'pcm.!default { type file slave.pcm null file "/dev/null" format raw }' > "$work/home/.asoundrc"
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 2>/dev/null &
xvfb=$!
while [ ! -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" HOME="$work/home"
cd "$work"
# The server stays up between runs, as it does on a desktop where Wine already runs.
wineserver -p

sound="$(sed -n 's/^Sound Start=//p' discmenu.cfg | tr -d '\r')"
read -r width height < <(wine bench_startup_launcher.exe | tr -d '\r')
launcher="wine bench_startup_launcher.exe"
baseline="wine bench_startup_baseline.exe $width $height $sound"

hyperfine --warmup 5 --runs 30 --export-json "$work/times.json" -N "$launcher" "$baseline"
/usr/bin/python3 - "$work/times.json" "$build/discmenu.exe" <<'PY'
import json, os, sys
results = json.load(open(sys.argv[1]))["results"]
launcher, baseline = (r["median"] for r in results)
print(f"median start-up under Wine: launcher {launcher*1000:.1f} ms, "
      f"baseline {baseline*1000:.1f} ms, ratio {launcher/baseline:.2f}")
print(f"discmenu.exe: {os.path.getsize(sys.argv[2])} bytes")
PY
