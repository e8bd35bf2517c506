# Dictation gaps: a round of 21 sample words, 2 plays each and a 2 s interval,
# through libmpv with null audio output; p50 and p99 of (measured - configured)
# for the 2 s repeat gaps and the 2 s intervals, each from one clip's end to
# the next clip's first position, beside the same clips played back to back on
# one player. Sample service on loopback. Built in the release preset with the tests.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start_sample_service tavikora_dictation_gap_bench
"$BENCH_BIN/tavikora_dictation_gap_bench" --base-url "$BENCH_BASE_URL"
