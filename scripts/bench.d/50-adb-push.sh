# Television push: 50 MB to the fake device over loopback beside a plain loopback TCP copy of
# the same bytes in the same run (both throughputs and their ratio), and the memory growth
# during the push. The bench program lives with the tests: built in the release preset.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build tavikora_adb_push_bench
output="$("$BENCH_BIN"/tavikora_adb_push_bench)"
echo "$output"
grep -q "^adb push of 50 MB: .* ratio" <<<"$output" || { echo "bench: no push throughput figure" >&2; exit 1; }
grep -q "^adb push memory growth: " <<<"$output" || { echo "bench: no push memory figure" >&2; exit 1; }
