#!/usr/bin/env bash
# The windowed program against its peer, a bare SDL2 window with a renderer (bench/bare_window),
# run in turn under one virtual X server: start-up time to the first presented frame, peak
# memory, and the CPU time each spends over the run. Not a test: it reports.
#   bash bench/window_bench.sh [PROGRAM] [RUNS] [TICKS] [BARE]
# TICKS: how long each run plays (default 240, ten seconds at 24 a second). The game runs from
# its start, as a player's does, and once more from the title, which stands still; the report
# says how many frames each drew.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/tarnelle} runs=${2:-5} ticks=${3:-240} bare=${4:-build/bench/bare_window}

[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
[ -x "$bare" ] || { echo "no bare window at $bare: build first" >&2; exit 1; }
for tool in xvfb-run /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: bash scripts/setup.sh --with-bench-peers" >&2; exit 1; }
done

if [ -z "${WINDOW_BENCH_INNER:-}" ]; then
  exec env WINDOW_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$program" "$runs" "$ticks" "$bare"
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure NAME COMMAND...: one run; sets startup, own, peak (KiB), cpu (ms) and frames. The peak
# resident size and the CPU time (every thread's) are the kernel's own count, through GNU time.
measure() {
  local name=$1; shift
  local start user sys
  start=$(date +%s%3N)
  /usr/bin/time -f "%U %S %M" -o "$work/time.txt" "$@" > "$work/report.txt"
  read -r user sys peak < "$work/time.txt"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }')
  startup=$(($(awk '/^first-frame /{print $2}' "$work/report.txt") - start))
  own=$(awk '/^startup-ms /{print $2}' "$work/report.txt")
  frames=$(awk '/^frames-drawn /{print $2}' "$work/report.txt")
  echo "  $name: first frame after $startup ms ($own ms by its own count), peak $((peak / 1024)) MiB," \
       "CPU $cpu ms${frames:+, $frames frames drawn}"
}

sorted() { printf '%s\n' "$@" | sort -n; }
median() { sorted "$@" | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratios() { paste -d' ' <(printf '%s\n' "${!1}") <(printf '%s\n' "${!2}") | awk '{printf "%.3f\n", $1 / $2}'; }

g_start=() g_peak=() g_cpu=() b_start=() b_peak=() b_cpu=() s_cpu=() diffs=()
for ((i = 1; i <= runs; i++)); do
  echo "run $i"
  measure game "$program" --save-dir "$work/save" --quit-at "$ticks" --report
  g_start+=("$startup") g_peak+=("$peak") g_cpu+=("$cpu")
  measure bare "$bare" "$ticks"
  b_start+=("$startup") b_peak+=("$peak") b_cpu+=("$cpu")
  diffs+=("$(mib $((g_peak[i - 1] - peak)))")
  # The title once it has come stands still: what the same time costs there.
  measure "game on the still title" "$program" --save-dir "$work/save" --start-at intro 2 --quit-at "$ticks" --report
  s_cpu+=("$cpu")
done

startup_ratios=($(ratios 'g_start[@]' 'b_start[@]'))
echo "start-up to the first presented frame (from the launch, the program's own load included), median of $runs:"
echo "  game $(median "${g_start[@]}") ms, bare window $(median "${b_start[@]}") ms;" \
     "game / bare pair by pair: median $(median "${startup_ratios[@]}")"
echo "peak resident memory over $ticks ticks, median of $runs:"
echo "  game $(mib "$(median "${g_peak[@]}")") MiB, bare window $(mib "$(median "${b_peak[@]}")") MiB;" \
     "game - bare pair by pair: median $(median "${diffs[@]}") MiB"
echo "CPU time over the whole run, start-up included, median of $runs: game $(median "${g_cpu[@]}") ms" \
     "(the opening, which changes on every tick), on the still title $(median "${s_cpu[@]}") ms," \
     "bare window $(median "${b_cpu[@]}") ms"
