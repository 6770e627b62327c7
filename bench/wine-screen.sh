# Sourced by the Windows start-up benchmarks, with $top (the project) and $work (a scratch
# folder) set: wine_screen BUILD gives them the tests' Wine environment with a prefix of the
# benchmarks' own in BUILD, one audio device that writes to /dev/null, an Xvfb of their own
# and a Wine server that stays up between runs, as on a desktop where Wine already runs.
# All of it ends with the script.
. "$top/bench/virtual-screen.sh"

wine_screen() {
  set -a
  . "$top/cmake/wine.env"
  set +a
  export WINEPREFIX="$1/wineprefix-bench"
  trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
  "$top/scripts/wine-prefix.sh" "$WINEPREFIX"
  mkdir "$work/home"
  echo 'pcm.!default { type file slave.pcm null file "/dev/null" format raw }' >"$work/home/.asoundrc"
  start_virtual_screen "$work" 1024x768
  export HOME="$work/home"
  wineserver -p
}
