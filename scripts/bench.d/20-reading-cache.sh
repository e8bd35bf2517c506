# Reading cache: the 20-page sample book from the first request until every file is
# cached (book detail, then the files three at a time through the resource cache),
# against the same files fetched by curl from the same service, three at a time.
# Both run after one warm-up pass, so the service has made every file beforehand.
# The sample service and the bench program live with the tests: built in the dev preset.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cmake --preset dev >/dev/null
cmake --build --preset dev --target tavikora_sample_service tavikora_reading_cache_bench >/dev/null
bin="$PWD/build/dev/bin"
work="$(mktemp -d)"
"$bin/tavikora_sample_service" --base-path /l-k-prd --port-file "$work/port" >/dev/null &
service_pid=$!
trap 'kill $service_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "bench: the sample service did not start" >&2; exit 1; }
base="http://127.0.0.1:$(cat "$work/port")/l-k-prd"

"$bin/tavikora_reading_cache_bench" --base-url "$base" --list "$work/urls.txt"
xargs -a "$work/urls.txt" -n 1 curl -sf -o /dev/null

reader_line="$("$bin/tavikora_reading_cache_bench" --base-url "$base")"
reader_ms="$(sed -En 's/.* in ([0-9]+) ms$/\1/p' <<<"$reader_line")"
[ -n "$reader_ms" ] || { echo "bench: no reader figure in: $reader_line" >&2; exit 1; }

curl_args=()
while read -r url; do curl_args+=(-o /dev/null "$url"); done <"$work/urls.txt"
start=$(date +%s%N)
curl -sf --no-progress-meter --parallel --parallel-max 3 "${curl_args[@]}"
curl_ms=$(( ($(date +%s%N) - start) / 1000000 ))

echo "$reader_line"
echo "reading cache, curl on the same files: $curl_ms ms"
awk -v r="$reader_ms" -v c="$curl_ms" 'BEGIN { printf "reading cache, ratio reader/curl: %.2f\n", (c > 0 ? r / c : 0) }'
