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
. "$top/bench/wine-screen.sh"
wine_screen "$build32"

cp -r "$top/examples/demo/." "$work/"
cp "$build32/bench_startup_launcher.exe" "$work/launcher32.exe"
cp "$build64/bench_startup_launcher.exe" "$work/launcher64.exe"
cd "$work"

hyperfine --warmup 5 --runs 30 --export-json "$work/times.json" -N \
  "wine launcher32.exe" "wine launcher64.exe"
/usr/bin/python3 - "$work/times.json" <<'PY'
import json, sys
bits32, bits64 = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
print(f"median start-up under Wine: 32-bit {bits32*1000:.1f} ms, 64-bit {bits64*1000:.1f} ms, "
      f"ratio {bits32/bits64:.2f}")
PY
