# Helpers for the benchmarks in this folder (sourced, not run).

# Starts Xvfb on a free display; sets BENCH_DISPLAY and stops it when the shell exits.
bench_start_display() {
  local display=97
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  BENCH_XVFB_PID=$!
  BENCH_DISPLAY=":$display"
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
}

# Waits until FILE has a line matching the extended regex PATTERN (at most SECONDS).
bench_wait_for_line() {
  local file="$1" pattern="$2" seconds="$3"
  local tries=$((seconds * 100))
  for _ in $(seq 1 "$tries"); do
    grep -Eq "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.01
  done
  return 1
}

bench_median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

# Builds the given targets in the release preset (the app's own build, so a figure and its
# reference come from one optimised build) and sets BENCH_BIN to their folder.
bench_build() {
  cmake --preset release >/dev/null
  cmake --build --preset release --target "$@" >/dev/null
  BENCH_BIN="$PWD/build/release/bin"
}

# Builds the sample service and the given bench programs, starts the service
# on a free port and sets BENCH_BIN, BENCH_WORK (a temporary folder) and BENCH_BASE_URL;
# the service stops and the folder goes when the shell exits.
bench_start_sample_service() {
  bench_build tavikora_sample_service "$@"
  BENCH_WORK="$(mktemp -d)"
  "$BENCH_BIN/tavikora_sample_service" --base-path /l-k-prd --port-file "$BENCH_WORK/port" >/dev/null &
  BENCH_SERVICE_PID=$!
  trap 'kill $BENCH_SERVICE_PID 2>/dev/null || true; rm -rf "$BENCH_WORK"' EXIT
  for _ in $(seq 1 100); do [ -s "$BENCH_WORK/port" ] && break; sleep 0.1; done
  [ -s "$BENCH_WORK/port" ] || { echo "bench: the sample service did not start" >&2; exit 1; }
  BENCH_BASE_URL="http://127.0.0.1:$(cat "$BENCH_WORK/port")/l-k-prd"
}

# Starts the command after WORK PATTERN five times, each with a fresh TAVIKORA_DATA_DIR under
# WORK and its stderr in WORK/runN.log, and stops it once that log has a line matching the
# extended regex PATTERN; fills BENCH_TIMES with the milliseconds from each start to that line.
# Exits with the run's output when one prints no such line within 60 s.
bench_time_to_line() {
  local work="$1" pattern="$2" run
  shift 2
  BENCH_TIMES=()
  for run in 1 2 3 4 5; do
    bench_run_to_line "$work/run$run.log" "$pattern" env TAVIKORA_DATA_DIR="$work/d$run" "$@"
    BENCH_TIMES+=("$BENCH_MS")
  done
}

# Starts the command after LOG PATTERN with its stderr in LOG and stops it once LOG has a line
# matching the extended regex PATTERN; sets BENCH_MS to the milliseconds from the start to that
# line and BENCH_PEAK_KB to the line's "peak-rss-kb=N" figure (empty when it has none). Exits
# with the run's output when no such line comes within 60 s.
bench_run_to_line() {
  local log="$1" pattern="$2"
  shift 2
  local start end pid found=0
  start=$(date +%s%N)
  "$@" 2>"$log" &
  pid=$!
  bench_wait_for_line "$log" "$pattern" 60 && found=1
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$found" -ne 1 ]; then
    echo "bench: $1 printed no line matching '$pattern' within 60 s; its output:" >&2
    cat "$log" >&2
    exit 1
  fi
  BENCH_MS=$(( (end - start) / 1000000 ))
  BENCH_PEAK_KB="$(grep -Em1 "$pattern" "$log" | sed -En 's/.*peak-rss-kb=([0-9]+).*/\1/p')"
}

# The bare Qt Quick window's line (tests/support/bare_quick_window_main.cpp).
BENCH_BARE_PATTERN='^bare window: window visible; peak-rss-kb=[0-9]+'

# Runs the program (the command after WORK PATTERN) and the bare window alternately, seven times
# each, each program run with a fresh TAVIKORA_DATA_DIR under WORK, so that both meet the same
# machine load; fills BENCH_TIMES/BENCH_PEAKS (the program's) and BENCH_BARE_TIMES/
# BENCH_BARE_PEAKS. Needs BENCH_DISPLAY and BENCH_BARE (the bare window program).
bench_beside_bare_window() {
  local work="$1" pattern="$2"
  shift 2
  BENCH_TIMES=() BENCH_PEAKS=() BENCH_BARE_TIMES=() BENCH_BARE_PEAKS=()
  local run
  for run in 1 2 3 4 5 6 7; do
    TAVIKORA_DATA_DIR="$work/d$run" bench_run_to_line "$work/run$run.log" "$pattern" "$@"
    BENCH_TIMES+=("$BENCH_MS") BENCH_PEAKS+=("$BENCH_PEAK_KB")
    bench_run_to_line "$work/bare$run.log" "$BENCH_BARE_PATTERN" env DISPLAY="$BENCH_DISPLAY" "$BENCH_BARE"
    BENCH_BARE_TIMES+=("$BENCH_MS") BENCH_BARE_PEAKS+=("$BENCH_PEAK_KB")
  done
}

# A over B to two decimals.
bench_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
