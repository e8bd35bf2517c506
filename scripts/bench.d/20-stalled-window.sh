# Median over 5 runs of the time from process start to the visible window when the service
# accepts connections and never answers: the window shows its start-up view at once while
# the start-up waits out its time-outs. The program prints "tavikora_reader: window visible;
# peak-rss-kb=N" when TAVIKORA_TRACE_FIRST_FRAME=1.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program="$LK_BENCH_BIN/tavikora_reader"
work="$(mktemp -d)"
bench_start_display
# A loopback port whose connections the kernel accepts (backlog) and nobody answers.
python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(64)
with open(sys.argv[1] + ".part", "w") as f: f.write(str(s.getsockname()[1]))
import os; os.rename(sys.argv[1] + ".part", sys.argv[1]); time.sleep(3600)' "$work/port" &
stall_pid=$!
trap 'kill $BENCH_XVFB_PID $stall_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 200); do [ -s "$work/port" ] && break; sleep 0.05; done
if [ ! -s "$work/port" ]; then echo "bench: the silent service did not start" >&2; exit 1; fi

bench_time_to_line "$work" '^tavikora_reader: window visible; peak-rss-kb=[0-9]+' \
  env DISPLAY="$BENCH_DISPLAY" TAVIKORA_TRACE_FIRST_FRAME=1 \
  TAVIKORA_API_BASE_URL="http://127.0.0.1:$(cat "$work/port")/l-k-prd" "$program"
echo "start-up to visible window, service never answering: median $(bench_median "${BENCH_TIMES[@]}") ms" \
  "(runs: ${BENCH_TIMES[*]})"
