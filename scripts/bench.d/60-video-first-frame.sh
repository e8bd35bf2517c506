# Video picture start: from starting the process until the first frame with a
# picture, for the app's player (libmpv's render API into a Qt Quick item on
# OpenGL, tavikora_video_frame_bench) and for mpv's own command-line player on
# the same sample clip (its OpenGL output on EGL, one frame, then it quits); medians of
# five runs each on Xvfb with software OpenGL, their ratio and both peak memories.
# mpv is installed here, for this benchmark only.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
if ! command -v mpv >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mpv >/dev/null
fi
bench_start_sample_service tavikora_video_frame_bench
clip="$BENCH_WORK/video_5001.mp4"
curl -sf -o "$clip" "$BENCH_BASE_URL/sample/video/video_5001.mp4"
bench_start_display
trap 'kill $BENCH_SERVICE_PID $BENCH_XVFB_PID 2>/dev/null || true; rm -rf "$BENCH_WORK"' EXIT
export DISPLAY="$BENCH_DISPLAY" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1

# Runs the command; prints "<wall ms> <peak resident KiB>" of the child.
measure() {
  python3 -c '
import resource, subprocess, sys, time
start = time.monotonic()
done = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
wall = int((time.monotonic() - start) * 1000)
if done.returncode != 0:
    sys.exit("failed: " + " ".join(sys.argv[1:]))
print(wall, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
}

# Fails the benchmark, naming the figure that a run did not give.
require_figures() {
  local what="$1" t="$2" m="$3"
  if ! [[ "$t" =~ ^[0-9]+$ && "$m" =~ ^[0-9]+$ ]]; then
    echo "video first frame: no time or peak memory from $what (run $run)" >&2
    exit 1
  fi
}

app_times=(); app_peaks=(); mpv_times=(); mpv_peaks=()
for run in 1 2 3 4 5; do
  t=""; m=""
  read -r t m < <(measure "$BENCH_BIN/tavikora_video_frame_bench" --file "$clip") || true
  require_figures "the app's player (tavikora_video_frame_bench)" "$t" "$m"
  app_times+=("$t"); app_peaks+=("$m")
  t=""; m=""
  read -r t m < <(measure mpv --no-config --really-quiet --vo=gpu --gpu-api=opengl --gpu-context=x11egl --ao=null --frames=1 \
                          --force-window=immediate --geometry=640x360 "$clip") || true
  require_figures "mpv's command-line player" "$t" "$m"
  mpv_times+=("$t"); mpv_peaks+=("$m")
done
app_ms=$(bench_median "${app_times[@]}")
mpv_ms=$(bench_median "${mpv_times[@]}")
app_peak=$(printf '%s\n' "${app_peaks[@]}" | sort -n | tail -1)
mpv_peak=$(printf '%s\n' "${mpv_peaks[@]}" | sort -n | tail -1)
ratio=$(python3 -c "print(f'{$app_ms / max($mpv_ms, 1):.2f}')")
echo "video first frame: app ${app_ms} ms, mpv ${mpv_ms} ms (median of 5, Xvfb, software OpenGL), ratio ${ratio}; peak memory app $((app_peak / 1024)) MiB, mpv $((mpv_peak / 1024)) MiB"
