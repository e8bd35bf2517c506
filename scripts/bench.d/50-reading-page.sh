# Reader page: with the 20-page sample book's files cached, the time from pushing
# "/reading" until the frame that shows its first page's picture, and from a page turn
# until the frame that shows the next page (turn animation of 250 ms included); medians of
# ten. Real root view in a 1280×720 window under Xvfb, null audio output; the home's
# start-up notice is closed first, as a user must.
# The sample service and the bench program live with the tests: built in the release preset.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start_sample_service tavikora_reading_page_bench
bench_start_display
trap 'kill $BENCH_XVFB_PID $BENCH_SERVICE_PID 2>/dev/null || true; rm -rf "$BENCH_WORK"' EXIT
output="$(DISPLAY="$BENCH_DISPLAY" "$BENCH_BIN/tavikora_reading_page_bench" --base-url "$BENCH_BASE_URL")"
echo "$output"
grep -q "^reading page, page turn to the next page's frame: [0-9]* ms" <<<"$output" ||
  { echo "bench: no reader page figure" >&2; exit 1; }
