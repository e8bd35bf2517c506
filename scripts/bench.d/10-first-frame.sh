# The time from process start to the root view's first frame, and the peak resident memory
# then, beside a bare Qt Quick window (lk_bare_quick_window, the release build's) started the
# same way: seven alternating runs of each, medians, and the ratios. The program prints
# "tavikora_reader: first frame; peak-rss-kb=N" when TAVIKORA_TRACE_FIRST_FRAME=1 (the app's own
# start-up log also mentions "first frame", so only the program's line counts); the bare window
# prints "bare window: window visible; peak-rss-kb=N". Both read VmHWM at the frame's swap
# itself, before any queued work that waits for that frame.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program="$LK_BENCH_BIN/tavikora_reader"
bench_build lk_bare_quick_window
BENCH_BARE="$BENCH_BIN/lk_bare_quick_window"
work="$(mktemp -d)"
bench_start_display
trap 'kill $BENCH_XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT

bench_beside_bare_window "$work" '^tavikora_reader: first frame; peak-rss-kb=[0-9]+' \
  env DISPLAY="$BENCH_DISPLAY" TAVIKORA_TRACE_FIRST_FRAME=1 TAVIKORA_API_BASE_URL="http://127.0.0.1:9" "$program"
time_ms=$(bench_median "${BENCH_TIMES[@]}") bare_ms=$(bench_median "${BENCH_BARE_TIMES[@]}")
peak_kb=$(bench_median "${BENCH_PEAKS[@]}") bare_kb=$(bench_median "${BENCH_BARE_PEAKS[@]}")
echo "start-up to first frame: median $time_ms ms, bare Qt Quick window $bare_ms ms:" \
  "$(bench_ratio "$time_ms" "$bare_ms")x (goal <= 2.0x) (runs: ${BENCH_TIMES[*]}; bare: ${BENCH_BARE_TIMES[*]})"
echo "peak resident memory at first frame: median $((peak_kb / 1024)) MiB, bare Qt Quick window" \
  "$((bare_kb / 1024)) MiB: $(bench_ratio "$peak_kb" "$bare_kb")x (goal <= 1.5x)"
# Context for the memory ratio: the same bare window drawing one plain rectangle. The empty
# window draws nothing, so with software OpenGL it never runs the shader compiler, whose first
# use alone takes some 14 MiB.
rectangle_peaks=()
for run in 1 2 3 4 5 6 7; do
  bench_run_to_line "$work/rectangle$run.log" "$BENCH_BARE_PATTERN" env DISPLAY="$BENCH_DISPLAY" "$BENCH_BARE" --one-rectangle
  rectangle_peaks+=("$BENCH_PEAK_KB")
done
rectangle_kb=$(bench_median "${rectangle_peaks[@]}")
echo "peak resident memory at first frame beside the bare window drawing one rectangle" \
  "($((rectangle_kb / 1024)) MiB): $(bench_ratio "$peak_kb" "$rectangle_kb")x (context, not the goal)"
