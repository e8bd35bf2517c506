# Word detail cache: a lookup of 200 words and a random draw of 24 in a cache of 20,000 rows,
# each beside one raw SQLite query for the same answer, with their ratio.
# The bench program lives with the tests; built in the release preset with the app.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build tavikora_word_cache_bench
output="$("$BENCH_BIN"/tavikora_word_cache_bench)"
echo "$output"
grep -q "^word cache lookup of .* ratio" <<<"$output" || { echo "bench: no word cache lookup figure" >&2; exit 1; }
grep -q "^word cache random draw of .* ratio" <<<"$output" || { echo "bench: no word cache draw figure" >&2; exit 1; }
