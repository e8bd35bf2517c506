# The bookshelf home against the sample service: median over 5 runs of the time from process
# start to the first frame showing the home with the covers in the window loaded (the program
# prints "tavikora_reader: bookshelf home covers shown; peak-rss-kb=N" when
# TAVIKORA_TRACE_FIRST_FRAME=1; each run starts with an empty data folder, so covers come from
# the network), and the peak resident memory after a list of 300 covers was scrolled to its
# end and back beside the peak before the first scroll, with their ratio
# (tavikora_bookshelf_covers_bench, built in the release preset with the tests).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start_sample_service tavikora_bookshelf_covers_bench
bench_start_display
trap 'kill $BENCH_SERVICE_PID $BENCH_XVFB_PID 2>/dev/null || true; rm -rf "$BENCH_WORK"' EXIT

bench_time_to_line "$BENCH_WORK" '^tavikora_reader: bookshelf home covers shown; peak-rss-kb=[0-9]+' \
  env DISPLAY="$BENCH_DISPLAY" TAVIKORA_TRACE_FIRST_FRAME=1 TAVIKORA_API_BASE_URL="$BENCH_BASE_URL" \
  "$LK_BENCH_BIN/tavikora_reader"
echo "start-up to the bookshelf home with its covers shown: median $(bench_median "${BENCH_TIMES[@]}") ms" \
  "(runs: ${BENCH_TIMES[*]})"

output="$(DISPLAY="$BENCH_DISPLAY" QT_QPA_PLATFORM=xcb "$BENCH_BIN/tavikora_bookshelf_covers_bench" \
  --base-url "$BENCH_BASE_URL")"
echo "$output"
grep -q "^bookshelf covers: peak resident memory" <<<"$output" || { echo "bench: no covers memory figure" >&2; exit 1; }
