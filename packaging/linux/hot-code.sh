#!/usr/bin/env bash
# Lists the functions of the dist program that its start-up on the demo disc runs, up to the
# first frame and a second of waiting, as the sections its link puts side by side
# (cmake/Dist.cmake). Run it after `make dist` when the start-up's code has changed much; a
# function missing from the list is only placed among the others.
# Usage: packaging/linux/hot-code.sh [build folder]   (needs valgrind and Xvfb)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
program="$build/dist-build/app/discmenu"
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

cp -r "$top/examples/demo/." "$work/"
cp "$program" "$work/discmenu"
. "$top/bench/virtual-screen.sh"
start_virtual_screen "$work" 1024x768
# Under valgrind the start-up takes some seconds; the termination signal ends it as a window
# manager's close would.
(cd "$work" && timeout -s TERM 20 valgrind -q --tool=callgrind --dump-instr=yes \
  --callgrind-out-file="$work/calls" ./discmenu >/dev/null 2>&1 || true)
nm --defined-only "$program" | awk '$2 ~ /^[tTwW]$/ {print $1, $3}' >"$work/symbols"
/usr/bin/python3 - "$work/calls" "$work/symbols" >"$top/packaging/linux/hot-code.txt" <<'PY'
import bisect, re, sys
# The instructions run in the program's own object (callgrind's compressed positions).
objects, current, last, run = {}, None, 0, set()
for line in open(sys.argv[1]):
    if line.startswith(("ob=", "cob=")):
        number, _, name = line.rstrip("\n").partition(")")
        number = number.split("(")[1]
        if name.strip():
            objects[number] = name.strip()
        if line.startswith("ob="):
            current = objects.get(number, "")
        continue
    if current is None or not current.endswith("/discmenu") or not line[:1] in "0123456789+-*":
        continue
    token = line.split()[0]
    last = (int(token, 16) if token.startswith("0x") else last + int(token) if token[0] in "+-"
            else last)
    run.add(last)
symbols = sorted((int(address, 16), name) for address, name in
                 (line.split() for line in open(sys.argv[2])))
starts = [address for address, _ in symbols]
names = set()
for address in run:
    at = bisect.bisect_right(starts, address) - 1
    if at >= 0:
        names.add(symbols[at][1])
# The compiler's section of each: the start-up's own functions and the cold parts split off
# functions go in sections of their kind.
for name in sorted(names):
    if name == "main" or name.startswith("_GLOBAL__sub_I"):
        print(f".text.startup.{name}")
    elif name.endswith(".cold"):
        print(f".text.unlikely.{name[:-len('.cold')]}")
    else:
        print(f".text.{name}")
PY
wc -l <"$top/packaging/linux/hot-code.txt"
