# Sourced by the benchmarks that run the menu on an X server: starts an Xvfb of their own of
# the size asked (WIDTHxHEIGHT), leaves its process id in $xvfb for the script's exit to end,
# and exports its DISPLAY and SDL's dummy audio driver; the pointer rests in the corner, off
# every window.
# Usage: start_virtual_screen WORK_FOLDER SIZE
start_virtual_screen() {
  exec 3>"$1/display"
  Xvfb -displayfd 3 -screen 0 "$2x24" -noreset -nolisten tcp 2>/dev/null &
  xvfb=$!
  exec 3>&-
  while [ ! -s "$1/display" ]; do sleep 0.05; done
  export DISPLAY=":$(cat "$1/display")" SDL_AUDIODRIVER=dummy
  xdotool mousemove 0 0
}
