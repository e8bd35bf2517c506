# Portable listening: how much longer than configured a 2 s silent gap takes
# through the app's audio engine (libmpv, null output), p50 and p99 over 24
# gaps, beside back-to-back word clips in the same run. The bench program lives
# with the tests: built in the release preset.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build tavikora_portable_gap_bench
output="$("$BENCH_BIN"/tavikora_portable_gap_bench)"
echo "$output"
grep -q "^portable gap of 2 s over .* p99" <<<"$output" || { echo "bench: no portable gap figure" >&2; exit 1; }
grep -q "^back-to-back cue of .* p99" <<<"$output" || { echo "bench: no back-to-back cue figure" >&2; exit 1; }
