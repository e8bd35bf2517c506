# Median over 5 runs of the time from process start to the root view's first frame, and
# the peak resident memory then. The program prints "tavikora_reader: first frame;
# peak-rss-kb=N" when TAVIKORA_TRACE_FIRST_FRAME=1; the app's own start-up log also
# mentions "first frame", so only the program's line counts.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program="$LK_BENCH_BIN/tavikora_reader"
work="$(mktemp -d)"
bench_start_display
trap 'kill $BENCH_XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT

bench_time_to_line "$work" '^tavikora_reader: first frame; peak-rss-kb=[0-9]+' \
  env DISPLAY="$BENCH_DISPLAY" TAVIKORA_TRACE_FIRST_FRAME=1 TAVIKORA_API_BASE_URL="http://127.0.0.1:9" "$program"
memories=()
for run in 1 2 3 4 5; do
  memory="$(sed -En 's/^tavikora_reader: first frame; peak-rss-kb=([0-9]+).*/\1/p' "$work/run$run.log" | head -n1)"
  if [ -z "$memory" ]; then echo "bench: run $run: no peak-rss-kb figure" >&2; exit 1; fi
  memories+=("$memory")
done
echo "start-up to first frame: median $(bench_median "${BENCH_TIMES[@]}") ms (runs: ${BENCH_TIMES[*]})"
echo "peak resident memory at first frame: median $(( $(bench_median "${memories[@]}") / 1024 )) MiB"
