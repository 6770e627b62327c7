#!/usr/bin/env bash
# Copies the Windows program into a staging copy of the demo disc and opens its menu under
# Wine, in a prefix of the build folder's own: on the user's display when there is one,
# otherwise on a virtual X server, where it saves a screenshot as demo-windows.png and
# closes the menu again.
set -euo pipefail
build=${1:-build-windows}
top=$(cd "$(dirname "$0")/.." && pwd)
stage="$top/.stage/demo-windows"

rm -rf "$stage"
mkdir -p "$stage"
cp -r "$top/examples/demo/." "$stage/"
cp "$top/$build/discmenu.exe" "$stage/discmenu.exe"
set -a
. "$top/cmake/wine.env"
set +a
export WINEPREFIX="$top/$build/wineprefix-demo"
"$top/scripts/wine-prefix.sh" "$WINEPREFIX"

if [ -n "${DISPLAY:-}" ]; then
  echo "Opening the demo disc's menu under Wine ($stage/discmenu.exe)."
  cd "$stage"
  status=0
  wine discmenu.exe || status=$?
  # The shell windows that the menu's actions opened end with the menu.
  wineserver -k || true
  exit $status
fi
echo "No display: opening the menu under Wine on a virtual X server."
exec /usr/bin/python3 "$top/scripts/demo_windows_screenshot.py" "$stage" "$top/demo-windows.png"
