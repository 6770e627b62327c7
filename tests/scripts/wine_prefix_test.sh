#!/usr/bin/env bash
# scripts/wine-prefix.sh mends a broken prefix: it tries again when a try leaves no sound
# prefix, makes again a made prefix whose registry was cut to what a boot cut short by its
# server's end leaves (244 bytes, as seen in a failed run), leaves a sound one alone, and
# shows what Wine said when no try makes one. Usage: wine_prefix_test.sh
set -uo pipefail
script=$(realpath "$(dirname "$0")/../../scripts/wine-prefix.sh")
work=$(mktemp -d)
prefix=$work/prefix
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# with_failing_boots N COMMAND...: runs COMMAND with a wineboot and a wine ahead of Wine's on
# PATH that do nothing but say so for the first N boots, and are Wine's own after them.
with_failing_boots() {
  local failing=$1
  shift
  mkdir -p "$work/bin"
  echo 0 >"$work/boots"
  for program in wineboot wine; do
    cat >"$work/bin/$program" <<FAKE
#!/usr/bin/env bash
boots=\$(cat "$work/boots")
[ $program = wineboot ] && boots=\$((boots + 1)) && echo \$boots >"$work/boots"
if [ \$boots -le $failing ]; then echo "$program: boot \$boots comes to nothing"; exit 1; fi
exec /usr/bin/$program "\$@"
FAKE
    chmod +x "$work/bin/$program"
  done
  PATH=$work/bin:$PATH "$@"
}

registry_bytes() { stat -c %s "$prefix/system.reg" 2>/dev/null || echo 0; }

with_failing_boots 1 "$script" "$prefix" >"$work/out" 2>&1 ||
  fail "a first try that comes to nothing is not tried again: $(cat "$work/out")"
[ "$(registry_bytes)" -gt 100000 ] || fail "the second try left $(registry_bytes) bytes"

head -c 244 "$prefix/system.reg" >"$work/cut.reg" && mv "$work/cut.reg" "$prefix/system.reg"
"$script" "$prefix" >"$work/out" 2>&1 || fail "a cut registry: $(cat "$work/out")"
[ "$(registry_bytes)" -gt 100000 ] || fail "a cut registry stays at $(registry_bytes) bytes"

made=$(stat -c %Y.%y "$prefix/.made")
"$script" "$prefix" || fail "a sound prefix"
[ "$(stat -c %Y.%y "$prefix/.made")" = "$made" ] || fail "a sound prefix was made again"

rm "$prefix/.made"
with_failing_boots 3 "$script" "$prefix" >"$work/out" 2>&1 && fail "no try makes one, yet it passed"
grep -q "wineboot: boot 3 comes to nothing" "$work/out" ||
  fail "what Wine said is not shown: $(cat "$work/out")"

[ "$failures" -eq 0 ] && echo "wine-prefix.sh mends every broken prefix"
exit $((failures > 0))
