# Video start: from the opening event of a sample album (playlist, episode
# address, open, play) until the player's state says playing, against making a
# bare media-engine instance and giving it the same clip until its first position; medians of
# seven runs each and their ratio. Sample service on loopback, null video and
# audio outputs for both. Built in the release preset with the tests.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start_sample_service tavikora_video_start_bench
"$BENCH_BIN/tavikora_video_start_bench" --base-url "$BENCH_BASE_URL"
