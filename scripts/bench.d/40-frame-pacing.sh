# Evaluation frame pacing: 20 s of microphone chunks through the frame writer on the system
# clock; the p50 and p99 of each gap's distance from the 40 ms grid (goal: p99 within 2 ms).
# The bench program lives with the tests: built in the dev preset.
set -euo pipefail
cmake --preset dev >/dev/null
cmake --build --preset dev --target tavikora_frame_pacing_bench >/dev/null
output="$(build/dev/bin/tavikora_frame_pacing_bench)"
echo "$output"
grep -q "^frame pacing over 20 s .* p99 " <<<"$output" || { echo "bench: no frame pacing figure" >&2; exit 1; }
