#!/usr/bin/env bash
# Runs a command on a virtual screen of its own (Wine's DDE server lives in its desktop
# process, which needs one), then ends the Wine server the command's programs left running
# on that screen. Usage: on-display.sh COMMAND...
set -euo pipefail
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" 2>/dev/null &
xvfb=$!
finish() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap finish EXIT
read -r number <"$dir/display"
DISPLAY=:$number "$@"
