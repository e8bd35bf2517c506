# Word detail cache: a lookup of 200 words and a random draw of 24 in a cache of 20,000 rows,
# each beside one raw SQLite query for the same answer, with their ratio.
# The bench program lives with the tests: built in the dev preset.
set -euo pipefail
cmake --preset dev >/dev/null
cmake --build --preset dev --target tavikora_word_cache_bench >/dev/null
output="$(build/dev/bin/tavikora_word_cache_bench)"
echo "$output"
grep -q "^word cache lookup of .* ratio" <<<"$output" || { echo "bench: no word cache lookup figure" >&2; exit 1; }
grep -q "^word cache random draw of .* ratio" <<<"$output" || { echo "bench: no word cache draw figure" >&2; exit 1; }
