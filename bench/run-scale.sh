#!/usr/bin/env bash
# Times the menu's first complete frame at the scale of 1, 1.5 and 2 (DISCMENU_SCALE) on the
# demo disc with its logo a metafile, under Xvfb with SDL's dummy audio driver, 60 runs of
# each; prints the medians and the ratios to the scale of 1 (goal at 2: within 1.3).
# Usage: [LOGO=NAME.wmf] bench/run-scale.sh [build folder]   (NAME: of the corpus's libwmf set)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

cp -r "$top/examples/demo/." "$work/"
cp "$build/app/discmenu" "$work/"
# The logo a piece of clip art from the test corpus (a placeable metafile of some hundred
# records), at its own size.
cp "$top/../shared/corpus/metafile/wmf/libwmf/${LOGO:-2doorvan.wmf}" "$work/images/logo.wmf"
sed -i 's/^Graphic=images\\logo.bmp/Graphic=images\\logo.wmf/' "$work/discmenu.cfg"
. "$top/bench/virtual-screen.sh"
start_virtual_screen "$work" 2400x1600

# Taken in turns, 6 runs of each at a time, so that a change in the machine's load while
# it runs weighs on every scale alike; a run's time moves by a third on a loaded machine,
# so the medians need many.
for round in $(seq 10); do
  for scale in 1 1.5 2; do
    DISCMENU_SCALE=$scale "$build/bench/bench_first_frame" 6 "$work/discmenu" >>"$work/frame-$scale"
  done
done
/usr/bin/python3 - "$work" <<'PY'
import os, statistics, sys
medians = {s: statistics.median(map(float, open(os.path.join(sys.argv[1], f"frame-{s}"))))
           for s in ("1", "1.5", "2")}
for scale, median in medians.items():
    print(f"scale {scale}: median first complete frame {median:.1f} ms, "
          f"ratio to scale 1 {median / medians['1']:.2f}")
PY
