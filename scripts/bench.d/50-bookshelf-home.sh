# The bookshelf home against the sample service: the time from process start to the first
# frame showing the home with the covers in the window loaded (the program prints
# "tavikora_reader: bookshelf home covers shown; peak-rss-kb=N" when TAVIKORA_TRACE_FIRST_FRAME=1;
# each run starts with an empty data folder, so covers come from the network), beside a bare
# Qt Quick window started the same way (seven alternating runs of each, medians, and the
# ratio); and the peak resident memory after a list of 300 covers was scrolled to its end and
# back beside the peak before the first scroll, with their ratio
# (tavikora_bookshelf_covers_bench, built in the release preset with the tests).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start_sample_service tavikora_bookshelf_covers_bench lk_bare_quick_window
BENCH_BARE="$BENCH_BIN/lk_bare_quick_window"
bench_start_display
trap 'kill $BENCH_SERVICE_PID $BENCH_XVFB_PID 2>/dev/null || true; rm -rf "$BENCH_WORK"' EXIT

bench_beside_bare_window "$BENCH_WORK" '^tavikora_reader: bookshelf home covers shown; peak-rss-kb=[0-9]+' \
  env DISPLAY="$BENCH_DISPLAY" TAVIKORA_TRACE_FIRST_FRAME=1 TAVIKORA_API_BASE_URL="$BENCH_BASE_URL" \
  "$LK_BENCH_BIN/tavikora_reader"
time_ms=$(bench_median "${BENCH_TIMES[@]}") bare_ms=$(bench_median "${BENCH_BARE_TIMES[@]}")
echo "start-up to the bookshelf home with its covers shown: median $time_ms ms, bare Qt Quick window" \
  "$bare_ms ms: $(bench_ratio "$time_ms" "$bare_ms")x (goal <= 3.5x) (runs: ${BENCH_TIMES[*]};" \
  "bare: ${BENCH_BARE_TIMES[*]})"

output="$(DISPLAY="$BENCH_DISPLAY" QT_QPA_PLATFORM=xcb "$BENCH_BIN/tavikora_bookshelf_covers_bench" \
  --base-url "$BENCH_BASE_URL")"
echo "$output"
grep -q "^bookshelf covers: peak resident memory" <<<"$output" || { echo "bench: no covers memory figure" >&2; exit 1; }
