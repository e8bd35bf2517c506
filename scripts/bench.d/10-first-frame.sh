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

line='^tavikora_reader: first frame; peak-rss-kb=[0-9]+'
times=()
memories=()
for run in 1 2 3 4 5; do
  log="$work/run$run.log"
  start=$(date +%s%N)
  DISPLAY="$BENCH_DISPLAY" TAVIKORA_TRACE_FIRST_FRAME=1 TAVIKORA_DATA_DIR="$work/d$run" \
    TAVIKORA_API_BASE_URL="http://127.0.0.1:9" "$program" 2>"$log" &
  pid=$!
  found=0
  bench_wait_for_line "$log" "$line" 60 && found=1
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$found" -ne 1 ]; then
    echo "bench: run $run printed no first-frame line within 60 s; its output:" >&2
    cat "$log" >&2
    exit 1
  fi
  memory="$(sed -En 's/^tavikora_reader: first frame; peak-rss-kb=([0-9]+).*/\1/p' "$log" | head -n1)"
  if [ -z "$memory" ]; then echo "bench: run $run: no peak-rss-kb figure" >&2; exit 1; fi
  times+=($(( (end - start) / 1000000 )))
  memories+=("$memory")
done
echo "start-up to first frame: median $(bench_median "${times[@]}") ms (runs: ${times[*]})"
echo "peak resident memory at first frame: median $(( $(bench_median "${memories[@]}") / 1024 )) MiB"
