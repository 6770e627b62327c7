#!/usr/bin/env bash
# Runs a command whose sounds ALSA writes to a file instead of a device (there is none on
# these machines): Wine's sound driver reads ALSA's configuration from $HOME/.asoundrc. The
# playing process writes the file itself (anew each time it opens the device), so a play
# that has ended is in it.
# The command finds the file under DISCMENU_SOUND_CAPTURE. Usage: with-sound-capture.sh COMMAND...
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
capture=$home/played.raw
: >"$capture"
cat >"$home/.asoundrc" <<ASOUND
pcm.!default { type file slave.pcm null file "$capture" format raw }
ASOUND
HOME=$home DISCMENU_SOUND_CAPTURE=$capture WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winepulse.drv=d" "$@"
