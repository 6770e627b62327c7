#!/usr/bin/env bash
# Times the Windows launcher's start-up to its first frame on the demo disc under Wine, the
# 32-bit program that goes on discs against a 64-bit build of the same code, and prints the
# ratio of the medians (the goal: at most 1.05). Builds the 64-bit one with `make windows64`
# first. Usage: bench/run-startup-windows-bits.sh [32-bit build folder] [64-bit build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build32=$(cd "${1:-$top/build-windows}" && pwd)
build64=$(cd "${2:-$top/build-windows64}" && pwd)
work=$(mktemp -d)
set -a
. "$top/cmake/wine.env"
set +a
export WINEPREFIX="$build32/wineprefix-bench"
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
"$top/scripts/wine-prefix.sh" "$WINEPREFIX"

cp -r "$top/examples/demo/." "$work/"
cp "$build32/bench_startup_launcher.exe" "$work/launcher32.exe"
cp "$build64/bench_startup_launcher.exe" "$work/launcher64.exe"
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

hyperfine --warmup 5 --runs 30 --export-json "$work/times.json" -N \
  "wine launcher32.exe" "wine launcher64.exe"
/usr/bin/python3 - "$work/times.json" <<'PY'
import json, sys
bits32, bits64 = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
print(f"median start-up under Wine: 32-bit {bits32*1000:.1f} ms, 64-bit {bits64*1000:.1f} ms, "
      f"ratio {bits32/bits64:.2f}")
PY
