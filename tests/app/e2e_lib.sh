# What the window's end-to-end tests share: the tools they need, the virtual X server they run
# under, and watching the program they start (its pid in $pid, its report in $report, its
# standard error in $work/stderr.txt).

need_tools() {  # need_tools TOOL...
  for tool in "$@"; do
    command -v "$tool" > /dev/null || { echo "$tool is missing: bash scripts/setup.sh --with-test-tools" >&2; exit 1; }
  done
}

# Runs the calling script again under a virtual X server with a screen larger than its windows, so
# that every point of them can be clicked; inside it, sound goes nowhere and drawing to X.
under_xvfb() {  # under_xvfb "$@"
  if [ -z "${WINDOW_E2E_INNER:-}" ]; then
    exec env WINDOW_E2E_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
  fi
  export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
}

finish() {
  kill "$pid" 2> /dev/null || true
  echo "--- the program's report:"; cat "$report" || true
  echo "--- its standard error:"; cat "$work/stderr.txt" || true
}

wait_for() {  # wait_for SECONDS TEST...
  local until=$((SECONDS + $1)); shift
  until "$@"; do
    kill -0 "$pid" 2> /dev/null || { echo "the program ended early" >&2; exit 1; }
    [ $SECONDS -lt $until ] || { echo "timed out waiting for: $*" >&2; exit 1; }
    sleep 0.1
  done
}
