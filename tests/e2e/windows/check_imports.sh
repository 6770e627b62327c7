#!/usr/bin/env bash
# A Windows program of ours is one file: it may import only DLLs that every Windows has.
# Usage: check_imports.sh OBJDUMP PROGRAM
set -euo pipefail
system='^(kernel32|user32|gdi32|shell32|winmm|msvcrt|advapi32|ole32|oleaut32|oleacc|windowscodecs|shlwapi|comctl32)\.dll$'
imports=$("$1" -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || { echo "no imports found in $2"; exit 1; }
status=0
for dll in $imports; do
  if ! tr '[:upper:]' '[:lower:]' <<<"$dll" | grep -Eq "$system"; then
    echo "$2 imports $dll, which Windows does not have"
    status=1
  fi
done
echo "imports: $imports"
exit $status
