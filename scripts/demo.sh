#!/usr/bin/env bash
# Copies the built program into a staging copy of the demo disc and opens its menu: on the
# user's display when there is one, otherwise on a virtual X server, where it saves a
# screenshot as demo.png and closes the menu again.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
stage="$top/.stage/demo"

rm -rf "$stage"
mkdir -p "$stage"
cp -r "$top/examples/demo/." "$stage/"
cp "$top/$build/app/discmenu" "$stage/discmenu"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Opening the demo disc's menu ($stage/discmenu)."
  exec "$stage/discmenu"
fi
echo "No display: opening the menu on a virtual X server."
exec /usr/bin/python3 "$top/scripts/demo_screenshot.py" "$stage" "$top/demo.png"
