# Audio start: from a skip to a sample song whose address the player has not
# fetched yet until the player's state shows a position above zero, against a
# bare media-engine instance given the same kind of address until its first
# position; medians of seven runs each and their ratio. Sample service on
# loopback, null audio output for both. Built in the release preset with the tests.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start_sample_service tavikora_music_start_bench
"$BENCH_BIN/tavikora_music_start_bench" --base-url "$BENCH_BASE_URL"
