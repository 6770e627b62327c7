#!/bin/sh
# The author's tool on the demo disc: check (every day of the year) against its goal of one
# second, preview against half a second, new (a disc of four buttons) against one second;
# hyperfine's medians, wall-clock time.
# Usage: bench/run-author.sh [BUILD-FOLDER]
set -eu
build=${1:-build}
tool="$build/author/discmenu-author"
demo="$(dirname "$0")/../examples/demo"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 2; }

hyperfine --warmup 3 --runs 20 --export-json "$out/times.json" -N --prepare "rm -rf $out/new" \
  "$tool check $demo" \
  "$tool preview $demo -o $out/menu.png" \
  "$tool preview $demo -o $out/menu.png --hint 1" \
  "$tool new $out/new --title Benchmark --buttons Read_me,Install,Browse,Exit" >/dev/null

/usr/bin/python3 - "$out/times.json" <<'PY'
import json, sys
goals = [("check, all 366 days", 1.0), ("preview", 0.5), ("preview with a tooltip", 0.5),
         ("new, four buttons", 1.0)]
results = json.load(open(sys.argv[1]))["results"]
for (name, goal), r in zip(goals, results):
    verdict = "within" if r["median"] < goal else "OVER"
    print(f"{name:24} median {r['median'] * 1000:7.1f} ms  (goal {goal * 1000:.0f} ms: {verdict})")
check, preview = results[0]["median"], results[1]["median"]
print(f"check / preview: {check / preview:.2f} (goal within 4)")
PY
