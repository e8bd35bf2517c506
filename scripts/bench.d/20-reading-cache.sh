# Reading cache: the 20-page sample book from the first request until every file is
# cached (book detail, then the files three at a time through the resource cache),
# against the same files fetched by curl from the same service, three at a time.
# Both run after one warm-up pass, so the service has made every file beforehand.
# The sample service and the bench program live with the tests: built in the release preset.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start_sample_service tavikora_reading_cache_bench
bin="$BENCH_BIN"
work="$BENCH_WORK"
base="$BENCH_BASE_URL"

"$bin/tavikora_reading_cache_bench" --base-url "$base" --list "$work/urls.txt"
xargs -a "$work/urls.txt" -n 1 curl -sf -o /dev/null

# Five alternating rounds, medians: one round of each is tens of milliseconds, and a single
# pair swung from 1.0x to 1.9x on a shared machine.
curl_args=()
while read -r url; do curl_args+=(-o /dev/null "$url"); done <"$work/urls.txt"
reader_times=() curl_times=()
for round in 1 2 3 4 5; do
  reader_line="$("$bin/tavikora_reading_cache_bench" --base-url "$base")"
  reader_ms="$(sed -En 's/.* in ([0-9]+) ms$/\1/p' <<<"$reader_line")"
  [ -n "$reader_ms" ] || { echo "bench: no reader figure in: $reader_line" >&2; exit 1; }
  reader_times+=("$reader_ms")
  start=$(date +%s%N)
  curl -sf --no-progress-meter --parallel --parallel-max 3 "${curl_args[@]}"
  curl_times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
reader_ms=$(bench_median "${reader_times[@]}") curl_ms=$(bench_median "${curl_times[@]}")

echo "${reader_line% in * ms} in $reader_ms ms (median of 5: ${reader_times[*]})"
echo "reading cache, curl on the same files: $curl_ms ms (median of 5: ${curl_times[*]})"
awk -v r="$reader_ms" -v c="$curl_ms" 'BEGIN { printf "reading cache, ratio reader/curl: %.2f\n", (c > 0 ? r / c : 0) }'
