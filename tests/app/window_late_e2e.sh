#!/usr/bin/env bash
# A stretch of the late story played in the real window with the X pointer: from the way to the
# manor, through the gate, the colour wall and the candle wall, on to the grounds. Along the way the
# window is dumped and checked: every control that a headless run of the same taps shows is drawn
# where it stands.
#   window_late_e2e.sh PROGRAM HELPER WORKDIR
set -euo pipefail
program=$1 helper=$2 work=$3

source "$(dirname "$0")/e2e_lib.sh"
need_tools xvfb-run xdotool xauth xwd
under_xvfb "$@"

W=900 H=650
rm -rf "$work"
mkdir -p "$work"
report=$work/report.txt script=$work/sofar.txt
echo "goto chercherTom 3" > "$script"

"$program" --save-dir "$work/save" --window-size ${W}x${H} --start-at chercherTom 3 --report \
  > "$report" 2> "$work/stderr.txt" &
pid=$!
trap finish EXIT


wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tarnelle$' | head -n 1)
taps=0

# Clicks a control where a headless run of the taps so far shows it, and waits until the window
# reports the tap and the game has had time to reach its next stop.
click() {
  local name=$1 x y
  read -r x y < <("$helper" script-point $W $H "$script" "$name")
  echo "clicking $name at $x,$y"
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.2
  xdotool click 1
  taps=$((taps + 1))
  wait_for 20 test "$(grep -c "^tap $name\$" "$report")" -ge 1
  printf 'await %s 2000\ntap %s\ntick 36\n' "$name" "$name" >> "$script"
  sleep 1.5
}

# Dumps the window and checks it against the headless run of the same taps.
shot() {
  local file=$work/$1.xwd
  xwd -id "$wid" -silent > "$file"
  echo "--- $1"
  "$helper" check-xwd "$file" $W $H "$script"
}

click btversManoir2   # to the gate
click btmurManoir1e   # along the wall
click btmurManoir1eey # to the colour wall
shot colour-wall
for colour in btManoirCouleur5e btManoirCouleur7d btManoirCouleur6dz btManoirCouleur2dxx; do click $colour; done
shot open-door
click btversManoir10xx  # through the door, to the candles
shot candle-wall
for candle in bougie1 bougie3exx bougie5b bougie8c; do click $candle; done
click versManoirFin1    # the way on
sleep 2

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || { finish; echo "the program exited with status $status" >&2; exit 1; }
last=$(grep "^position " "$report" | tail -n 1)
echo "after $taps clicks: $last"
[ "$last" = "position chercherTom 5" ] || { finish; echo "the walls did not lead on to the grounds" >&2; exit 1; }
echo "late story in the window: passed"
