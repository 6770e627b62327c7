#!/usr/bin/env bash
# Makes the Wine prefix that the Windows tests run in, once per build folder: later calls
# find it made and sound and return at once. Usage: wine-prefix.sh PREFIX-FOLDER
#
# A boot whose Wine server ends early (20-50 ms in) leaves a registry of a few hundred bytes,
# and wineboot may still return 0; Wine runs in such a prefix without a word, and every test
# in it fails for no reason it can see. So the made prefix is checked, a broken one is made
# again (three tries), and what Wine said is kept in PREFIX-FOLDER.log, printed if all fail.
set -euo pipefail
prefix=$(realpath -m "$1")
log=$prefix.log
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="

# A finished boot has written the system's version and our setting below.
sound() {
  [ -f "$prefix/.made" ] &&
    grep -q '^"ProductName"="Microsoft Windows' "$prefix/system.reg" &&
    grep -q '^"Managed"="N"' "$prefix/user.reg"
}

# Each step says in the log how it ended (it runs where a failure stops nothing); whether the
# prefix is sound decides.
make_prefix() {
  # A server still serving the prefix's last life would answer for the new one.
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
  wineboot -i || echo "--- wineboot: status $?"
  # Without a window manager, Wine stalls 2 s at every hide or close of a managed window
  # and gives keys only to the window under the pointer; unmanaged windows do neither.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f ||
    echo "--- wine reg add: status $?"
  wineserver -w
  touch "$prefix/.made"
}

sound 2>/dev/null && exit 0
: >"$log"
for attempt in 1 2 3; do
  echo "--- making $prefix, attempt $attempt" >>"$log"
  make_prefix >>"$log" 2>&1 </dev/null || true
  sound 2>>"$log" && exit 0
  echo "--- not sound: system.reg of $(stat -c %s "$prefix/system.reg" 2>/dev/null || echo no) bytes" >>"$log"
done
echo "wine-prefix.sh: no sound prefix at $prefix after 3 tries; what Wine said ($log):" >&2
cat "$log" >&2
exit 1
