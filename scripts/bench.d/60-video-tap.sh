# Video tap to moving picture: what a user waits for on the video page, from the
# tap on a video album (once the home's start-up notice is closed) to its first
# episode's first frame and to the picture moving, and from the tap on the
# second episode's card to its first frame, to the picture moving and to its
# transcript, each beside a bare media-engine instance drawing the same address
# through the render API into an item of the same size and place in a window of
# the same size (tavikora_video_tap_bench: the real root view against the sample
# service, Xvfb with software OpenGL, null audio output). Medians of nine runs,
# each a fresh process, with every run's figure; ratios app/engine. The bare
# engine's own times vary from run to run by up to five times (44 to 250 ms to
# the first frame of the same clip), the app's by far less, so a ratio moves
# between two calls of this script: read it with the runs beside it.
# Built in the release preset with the tests.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_start_sample_service tavikora_video_tap_bench
bench_start_display
trap 'kill $BENCH_SERVICE_PID $BENCH_XVFB_PID 2>/dev/null || true; rm -rf "$BENCH_WORK"' EXIT
# The clips are made once by the service; fetch them (the third warms the engine up) before any clock runs.
for id in 5001 5002 5003; do curl -sf -o /dev/null "$BENCH_BASE_URL/sample/video/video_$id.mp4"; done

declare -A times
figures=("first video, app (tap to picture)" "first video, bare engine on the same address"
         "episode switch, app (tap to picture)" "episode switch, bare engine on the same address")
runs=9
for run in $(seq "$runs"); do
  output="$(DISPLAY="$BENCH_DISPLAY" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 TAVIKORA_DATA_DIR="$BENCH_WORK/d$run" \
    "$BENCH_BIN/tavikora_video_tap_bench" --base-url "$BENCH_BASE_URL" 2>"$BENCH_WORK/run$run.log")" || {
    echo "video tap: run $run failed; its output:" >&2; cat "$BENCH_WORK/run$run.log" >&2; exit 1; }
  for figure in "${figures[@]}"; do
    line="$(grep -F "$figure: " <<<"$output")" || { echo "video tap: run $run gave no '$figure'" >&2; exit 1; }
    [[ "$line" =~ first\ frame\ ([0-9]+)\ ms,\ moving\ ([0-9]+)\ ms ]] || { echo "video tap: unreadable '$line'" >&2; exit 1; }
    times["$figure|first"]+="${BASH_REMATCH[1]} "
    times["$figure|moving"]+="${BASH_REMATCH[2]} "
  done
  [[ "$(grep -F "transcript shown" <<<"$output")" =~ ([0-9]+)\ ms ]] || { echo "video tap: run $run gave no transcript time" >&2; exit 1; }
  times["transcript"]+="${BASH_REMATCH[1]} "
done

med() { bench_median $1; }
ratio() { python3 -c "print(f'{$1 / max($2, 1):.2f}')"; }
for what in "first video" "episode switch"; do
  for stage in first moving; do
    app=$(med "${times["$what, app (tap to picture)|$stage"]}")
    bare=$(med "${times["$what, bare engine on the same address|$stage"]}")
    label=$([ "$stage" = first ] && echo "first frame" || echo "moving picture")
    echo "video tap, $what to $label: app ${app} ms, bare engine on the same address ${bare} ms, ratio $(ratio "$app" "$bare") (median of $runs; app: ${times["$what, app (tap to picture)|$stage"]% }; bare: ${times["$what, bare engine on the same address|$stage"]% })"
  done
done
echo "video tap, episode switch to its transcript shown: app $(med "${times[transcript]}") ms (median of $runs)"
