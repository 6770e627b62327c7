#!/usr/bin/env bash
# Gives a Wine prefix the faces our metafile player puts in place of Windows' own, so that
# comparing the two compares how they draw, not which fonts this machine happens to have.
# Once per prefix: later calls find it done. Usage: wine-fonts.sh PREFIX-FOLDER
set -euo pipefail
prefix=$(realpath -m "$1")
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.fonts-replaced" ] && exit 0
set -a
. "$(dirname "$0")/../../cmake/wine.env"
set +a
export WINEPREFIX=$prefix
key='HKCU\Software\Wine\Fonts\Replacements'
while IFS='=' read -r face replacement; do
  wine reg add "$key" /v "$face" /t REG_SZ /d "$replacement" /f >/dev/null 2>&1
done <<'FACES'
Arial=Liberation Sans
Helvetica=Liberation Sans
Times New Roman=Liberation Serif
Times=Liberation Serif
Courier New=Liberation Mono
Courier=Liberation Mono
Calibri=Carlito
Cambria=Caladea
Symbol=Standard Symbols PS
FACES
wineserver -w
touch "$prefix/.fonts-replaced"
