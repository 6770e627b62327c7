#!/usr/bin/env bash
# Makes the Wine prefix that the Windows tests run in, once per build folder: later calls
# find it made and return at once. Usage: wine-prefix.sh PREFIX-FOLDER
set -euo pipefail
prefix=$(realpath -m "$1")
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.made" ] && exit 0

rm -rf "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
wineboot -i >/dev/null 2>&1
# Without a window manager, Wine stalls 2 s at every hide or close of a managed window and
# gives keys only to the window under the pointer; unmanaged windows do neither.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -w
touch "$prefix/.made"
