#!/bin/sh
# Starts the disc's menu: `sh autorun.sh` from anywhere, or the desktop's autostart.
# Sticks are mostly FAT, which desktops mount without execute bits (showexec) or without
# programs at all (noexec). Where discmenu cannot be started itself, the dynamic loader
# starts it; where the medium allows no programs, a copy elsewhere does. Either way the menu
# takes the disc's folder as its own.
program="$(dirname -- "$0")/discmenu"
if [ -x "$program" ]; then
  exec "$program"
fi

loader=/lib64/ld-linux-x86-64.so.2
if "$loader" --verify "$program" >/dev/null 2>&1; then
  exec "$loader" "$program"
fi

disc=$(cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
for place in "${XDG_RUNTIME_DIR:-}" "${TMPDIR:-/tmp}" "${XDG_CACHE_HOME:-$HOME/.cache}"; do
  [ -n "$place" ] && [ -d "$place" ] || continue
  copy=$(mktemp -d "$place/discmenu.XXXXXX" 2>/dev/null) || continue
  if cp -- "$program" "$copy/discmenu" && chmod 700 "$copy/discmenu" &&
    "$loader" --verify "$copy/discmenu" >/dev/null 2>&1; then
    DISCMENU_COPIED_FROM="$disc/discmenu" "$copy/discmenu"
    status=$?
    rm -rf -- "$copy"
    exit $status
  fi
  rm -rf -- "$copy"
done
echo "discmenu: cannot start $program" >&2
exit 126
