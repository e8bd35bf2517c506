# Audio start: from a skip to a sample song whose address the player has not
# fetched yet until the player's state shows a position above zero, against a
# bare media-engine instance given the same kind of address until its first
# position; medians of seven runs each and their ratio. Sample service on
# loopback, null audio output for both. Built in the dev preset with the tests.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cmake --preset dev >/dev/null
cmake --build --preset dev --target tavikora_sample_service tavikora_music_start_bench >/dev/null
bin="$PWD/build/dev/bin"
work="$(mktemp -d)"
"$bin/tavikora_sample_service" --base-path /l-k-prd --port-file "$work/port" >/dev/null &
service_pid=$!
trap 'kill $service_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "bench: the sample service did not start" >&2; exit 1; }
"$bin/tavikora_music_start_bench" --base-url "http://127.0.0.1:$(cat "$work/port")/l-k-prd"
