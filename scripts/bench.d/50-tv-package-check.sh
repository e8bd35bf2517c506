# TV package check: the cache's length and SHA-256 check of a cached 200 MB package beside
# `sha256sum` of the same file in the same run (both times and their ratio). The bench
# program lives with the tests: built in the release preset.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build tavikora_tv_package_check_bench
output="$("$BENCH_BIN"/tavikora_tv_package_check_bench)"
echo "$output"
grep -q "^tv package check of 200 MB: .* ratio" <<<"$output" || { echo "bench: no package check figure" >&2; exit 1; }
