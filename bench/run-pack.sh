#!/bin/sh
# pack on the demo disc: the ready folder (check and copying the files), and the ISO and
# stick images beyond it, against the goal of two seconds beyond copying the files;
# hyperfine's medians, wall-clock time. Takes make dist's program when dist/ holds one.
# Usage: bench/run-pack.sh [BUILD-FOLDER]
set -eu
build=${1:-build}
tool="$build/author/discmenu-author"
demo="$(dirname "$0")/../examples/demo"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 2; }
programs="--linux-only"
[ -x "$(dirname "$0")/../dist/discmenu-linux-x86_64/discmenu" ] ||
  programs="--linux-only --program $build/app/discmenu --known-machine"

hyperfine --warmup 2 --runs 10 --export-json "$out/times.json" -N \
  --prepare "rm -rf $out/folder $out/disc.iso $out/stick.img" \
  "$tool pack $demo $programs -o $out/folder" \
  "$tool pack $demo $programs --iso $out/disc.iso" \
  "$tool pack $demo $programs --usb-image $out/stick.img" >/dev/null
rm -f "$out/disc.iso" "$out/stick.img"
"$tool" pack "$demo" $programs --iso "$out/disc.iso" --usb-image "$out/stick.img" >/dev/null 2>&1

/usr/bin/python3 - "$out/times.json" "$out/disc.iso" "$out/stick.img" <<'PY'
import json, os, sys
folder, iso, stick = json.load(open(sys.argv[1]))["results"]
print(f"folder (check and copy)  median {folder['median'] * 1000:7.1f} ms")
for name, r, image in (("ISO image", iso, sys.argv[2]), ("stick image", stick, sys.argv[3])):
    beyond = r["median"] - folder["median"]
    verdict = "within" if beyond < 2.0 else "OVER"
    print(f"{name:24} median {r['median'] * 1000:7.1f} ms, {beyond * 1000:7.1f} ms beyond the "
          f"folder (goal 2000 ms: {verdict}); {os.path.getsize(image) / 2**20:.1f} MB")
PY
