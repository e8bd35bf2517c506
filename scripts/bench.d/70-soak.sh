# Memory in long use: tavikora_soak_bench cycles the real root view against the sample service
# (each tab, a book with two page turns, a song album in the audio player, a search) for
# LK_SOAK_MINUTES minutes (default 15) and prints the resident memory after cycle 3, at the end
# and the growth between them. The growth should stay within 5 %. Its per-step memory lines
# (stderr) are kept in LK_SOAK_LOG when that is set.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start_sample_service tavikora_soak_bench
bench_start_display
trap 'kill $BENCH_SERVICE_PID $BENCH_XVFB_PID 2>/dev/null || true; rm -rf "$BENCH_WORK"' EXIT

output="$(DISPLAY="$BENCH_DISPLAY" QT_QPA_PLATFORM=xcb "$BENCH_BIN/tavikora_soak_bench" \
  --base-url "$BENCH_BASE_URL" --minutes "${LK_SOAK_MINUTES:-15}" 2>"$BENCH_WORK/soak.log")" || {
  echo "bench: the soak failed; its output:" >&2
  cat "$BENCH_WORK/soak.log" >&2
  [ -z "${LK_SOAK_LOG:-}" ] || cp "$BENCH_WORK/soak.log" "$LK_SOAK_LOG"
  exit 1
}
[ -z "${LK_SOAK_LOG:-}" ] || cp "$BENCH_WORK/soak.log" "$LK_SOAK_LOG"
echo "$output"
grep -q "^soak: [0-9]* cycles, resident memory after cycle 3" <<<"$output" || { echo "bench: no soak figure" >&2; exit 1; }
