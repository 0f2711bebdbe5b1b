#!/usr/bin/env bash
# The windowed program's start-up time to its first presented frame and its peak memory,
# under a virtual X server. Not a test: it reports.
#   bash bench/window_bench.sh [PROGRAM] [RUNS] [TICKS]
# TICKS: how long each run plays (default 240, ten seconds at 24 a second).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/tarnelle} runs=${2:-5} ticks=${3:-240}

[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing: bash scripts/setup.sh --with-test-tools" >&2; exit 1; }

if [ -z "${WINDOW_BENCH_INNER:-}" ]; then
  exec env WINDOW_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$program" "$runs" "$ticks"
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
startups=() owns=() peaks=()
for ((i = 1; i <= runs; i++)); do
  start=$(date +%s%3N)
  "$program" --quit-at "$ticks" --report > "$work/report.txt" &
  pid=$!
  # The kernel keeps the peak resident size (VmHWM); the last reading before exit is the peak.
  peak=0
  while hwm=$(awk '/^VmHWM:/{print $2}' "/proc/$pid/status" 2> /dev/null) && [ -n "$hwm" ]; do
    peak=$hwm
    sleep 0.05
  done
  wait "$pid"
  first=$(awk '/^first-frame /{print $2}' "$work/report.txt")
  own=$(awk '/^startup-ms /{print $2}' "$work/report.txt")
  startups+=($((first - start)))
  owns+=("$own")
  peaks+=("$peak")
  renderer=$(awk '/^renderer /{print $2}' "$work/report.txt")
  echo "run $i ($renderer): first frame after $((first - start)) ms ($own ms by its own count)," \
       "peak resident memory $((peak / 1024)) MiB ($peak KiB)"
done

sorted() { printf '%s\n' "$@" | sort -n; }
median() { sorted "$@" | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
echo "start-up to the first presented frame: median $(median "${startups[@]}") ms over $runs runs" \
     "(from the launch to the first present, the program's own load included);" \
     "by the program's own count from its process start: median $(median "${owns[@]}") ms"
echo "peak resident memory: median $(( $(median "${peaks[@]}") / 1024 )) MiB over $ticks ticks of play"
