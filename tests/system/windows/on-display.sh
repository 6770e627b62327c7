#!/usr/bin/env bash
# Runs a command on a virtual screen of its own (Wine's DDE server lives in its desktop
# process, which needs one), then ends the Wine server the command's programs left running
# on that screen. Usage: on-display.sh COMMAND...
set -euo pipefail
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
finish() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap finish EXIT
# Xvfb names its display once it is ready. One that cannot start (with no disk space left for
# its keymap, say) closes the pipe unnamed and says why on its error output, less the lines
# about the displays it found taken.
if ! read -r number <"$dir/display"; then
  echo "Xvfb did not start:" >&2
  grep -v "^_XSERVTrans" "$dir/xvfb.log" >&2 || true
  exit 1
fi
DISPLAY=:$number "$@"
