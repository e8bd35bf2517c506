# Evaluation frame pacing: 20 s of microphone chunks through the frame writer on the system
# clock; the p50 and p99 of each gap's distance from the 40 ms grid (goal: p99 within 2 ms).
# The bench program lives with the tests; built in the release preset with the app.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build tavikora_frame_pacing_bench
output="$("$BENCH_BIN"/tavikora_frame_pacing_bench)"
echo "$output"
grep -q "^frame pacing over 20 s .* p99 " <<<"$output" || { echo "bench: no frame pacing figure" >&2; exit 1; }
