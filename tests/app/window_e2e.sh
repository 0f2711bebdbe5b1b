#!/usr/bin/env bash
# The real program in a real window under a virtual X server: it shows the title where the
# content puts it, draws a still title only as often as it changes, and, once the window is
# resized, a click on new game made with the X pointer does what a tap does.
#   window_e2e.sh PROGRAM HELPER WORKDIR
set -euo pipefail
program=$1 helper=$2 work=$3

source "$(dirname "$0")/e2e_lib.sh"
need_tools xvfb-run xdotool xauth
under_xvfb "$@"

W=1200 H=800 scene=intro frame=2 button=boutonA
rm -rf "$work"
mkdir -p "$work"
shot=$work/title.png report=$work/report.txt

# Without a display the program says so and fails, rather than run on a driver that draws nowhere.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --save-dir "$work/save" --quit-at 1 \
  > /dev/null 2> "$work/nodisplay.txt" || status=$?
grep -q "no display" "$work/nodisplay.txt" && [ "$status" -ne 0 ] ||
  { echo "without a display: status $status, $(cat "$work/nodisplay.txt")" >&2; exit 1; }

# A place that does not exist is refused before any window opens.
status=0
"$program" --save-dir "$work/save" --start-at $scene 99 --quit-at 1 2> "$work/refused.txt" || status=$?
grep -q "no frame 99 in scene $scene" "$work/refused.txt" && [ "$status" -eq 2 ] ||
  { echo "--start-at $scene 99: status $status, $(cat "$work/refused.txt")" >&2; exit 1; }

# A still screen is not drawn again: five seconds on the title draw its first frame, and again
# only as its pictures arrive or the window is exposed, not once a tick.
"$program" --save-dir "$work/save" --start-at $scene $frame --quit-at 120 --report > "$work/still.txt"
drawn=$(awk '/^frames-drawn /{print $2}' "$work/still.txt")
[ -n "$drawn" ] && [ "$drawn" -ge 1 ] && [ "$drawn" -le 12 ] ||
  { echo "120 still ticks on the title drew ${drawn:-no} frames" >&2; cat "$work/still.txt" >&2; exit 1; }
echo "120 still ticks on the title: $drawn frames drawn"

"$program" --save-dir "$work/save" --window-size ${W}x${H} --start-at $scene $frame --screenshot-at 3 "$shot" --quit-at 2400 --report \
  > "$report" 2> "$work/stderr.txt" &
pid=$!
trap finish EXIT


wait_for 60 test -f "$shot"
"$helper" check-shot "$shot" $W $H $scene $frame

wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tarnelle$' | head -n 1)
# Made narrower than the stage's shape: the bars move above and below, and the click must
# follow the stage there.
W=700
timeout 30 xdotool windowsize --sync "$wid" $W $H
read -r x y < <("$helper" window-point $W $H $scene $frame $button)
echo "clicking $button at $x,$y in window $wid"
xdotool mousemove --window "$wid" "$x" "$y"
sleep 0.3
xdotool click 1
wait_for 20 grep -q "^tap $button\$" "$report"
# The report's start-up figure: milliseconds from the process's start to its first frame.
grep -Eq "^startup-ms [0-9]+$" "$report" || { echo "no startup-ms line in the report" >&2; exit 1; }

# Ask it to close as the window manager would.
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || { finish; echo "the program exited with status $status" >&2; exit 1; }

expected=$("$helper" after-tap $scene $frame $button | head -n 1)
# The position it reported right after the tap, before any tick.
actual=$(grep -A1 "^tap $button\$" "$report" | sed -n 2p)
echo "after the click: $actual (a headless tap gives: $expected)"
if [ "$actual" != "$expected" ]; then
  finish
  echo "the click did not do what a tap does" >&2
  exit 1
fi
if [ "$expected" = "position $scene $frame" ]; then
  echo "note: $button does nothing yet in this build, so the game stays on the title"
fi

# The game's own quit ends the program at once, with nothing more to do from outside.
if "$helper" after-tap $scene $frame QUITTERintro | grep -qx quit; then
  "$program" --save-dir "$work/save" --window-size ${W}x${H} --start-at $scene $frame --quit-at 2400 --report \
    > "$report" 2> "$work/stderr.txt" &
  pid=$!
  trap finish EXIT
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tarnelle$' | head -n 1)
  read -r x y < <("$helper" window-point $W $H $scene $frame QUITTERintro)
  echo "clicking QUITTERintro at $x,$y"
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.3
  xdotool click 1
  until=$((SECONDS + 20))
  while kill -0 "$pid" 2> /dev/null; do
    [ $SECONDS -lt $until ] || { echo "the program did not quit" >&2; exit 1; }
    sleep 0.1
  done
  status=0
  wait "$pid" || status=$?
  trap - EXIT
  grep -qx "tap QUITTERintro" "$report" && [ "$status" -eq 0 ] ||
    { finish; echo "quit by the title: status $status" >&2; exit 1; }
  echo "the title's quit ended the program"
else
  echo "note: QUITTERintro does not quit in this build"
fi
echo "window end-to-end: passed"
