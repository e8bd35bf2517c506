# Television push: 50 MB to the fake device over loopback beside a plain loopback TCP copy of
# the same bytes in the same run (both throughputs and their ratio), and the memory growth
# during the push. The bench program lives with the tests: built in the release preset.
#
# Then the same push over a link with a 2 ms round trip, beside the platform's own client
# (Debian's adb, installed here when missing) pushing the same file to the same fake device:
# the device in one network namespace, both clients in another, a veth pair between them with
# 1 ms of delay on each end (netem, or where the kernel has no netem, a user-space relay in
# the clients' namespace that holds every chunk 1 ms in each direction). Needs root.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build tavikora_adb_push_bench tavikora_delay_relay_bench
output="$("$BENCH_BIN"/tavikora_adb_push_bench)"
echo "$output"
grep -q "^adb push of 50 MB: .* ratio" <<<"$output" || { echo "bench: no push throughput figure" >&2; exit 1; }
grep -q "^adb push memory growth: " <<<"$output" || { echo "bench: no push memory figure" >&2; exit 1; }

# ---- over a link with a round trip ----
if ! command -v adb >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq adb >/dev/null || { echo "bench: cannot install adb" >&2; exit 1; }
fi
[ "$(id -u)" -eq 0 ] || { echo "bench: the link benchmark needs root (network namespaces)" >&2; exit 1; }

link_work="$(mktemp -d)"
dev_ns="lkpushd$$"
cli_ns="lkpushc$$"
veth="lkp$$"
adb_port=5137
pids=()
link_cleanup() {
  ip netns exec "$cli_ns" env HOME="$link_work/home" adb -P "$adb_port" kill-server >/dev/null 2>&1 || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  ip netns del "$dev_ns" 2>/dev/null || true
  ip netns del "$cli_ns" 2>/dev/null || true
  rm -rf "$link_work"
}
trap link_cleanup EXIT

ip netns add "$dev_ns"
ip netns add "$cli_ns"
ip link add "${veth}c" type veth peer name "${veth}d"
ip link set "${veth}c" netns "$cli_ns"
ip link set "${veth}d" netns "$dev_ns"
ip -n "$cli_ns" addr add 10.213.0.1/30 dev "${veth}c"
ip -n "$dev_ns" addr add 10.213.0.2/30 dev "${veth}d"
for ns in "$cli_ns" "$dev_ns"; do ip -n "$ns" link set lo up; done
ip -n "$cli_ns" link set "${veth}c" up
ip -n "$dev_ns" link set "${veth}d" up

ip netns exec "$dev_ns" "$BENCH_BIN/tavikora_adb_push_bench" --serve 10.213.0.2 "$link_work/device.port" \
  >"$link_work/device.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 200); do [ -s "$link_work/device.port" ] && break; sleep 0.05; done
[ -s "$link_work/device.port" ] || { echo "bench: the fake television did not start" >&2; cat "$link_work/device.log" >&2; exit 1; }
device_port="$(cat "$link_work/device.port")"

if ip netns exec "$cli_ns" tc qdisc add dev "${veth}c" root netem delay 1ms 2>/dev/null &&
  ip netns exec "$dev_ns" tc qdisc add dev "${veth}d" root netem delay 1ms 2>/dev/null; then
  link="a veth pair between two network namespaces, netem delay 1 ms on each end"
  target_host=10.213.0.2
  target_port="$device_port"
else
  ip netns exec "$cli_ns" "$BENCH_BIN/tavikora_delay_relay_bench" 127.0.0.1 10.213.0.2 "$device_port" 1000 \
    "$link_work/relay.port" >"$link_work/relay.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 200); do [ -s "$link_work/relay.port" ] && break; sleep 0.05; done
  [ -s "$link_work/relay.port" ] || { echo "bench: the delay relay did not start" >&2; cat "$link_work/relay.log" >&2; exit 1; }
  link="a veth pair between two network namespaces through a user-space relay that holds every chunk 1 ms each way (this kernel has no netem)"
  target_host=127.0.0.1
  target_port="$(cat "$link_work/relay.port")"
fi
echo "adb push link: $link"

package="$link_work/package.apk"
head -c $((50 * 1024 * 1024)) /dev/urandom >"$package"
package_bytes="$(stat -c %s "$package")"
package_sha="$(sha256sum "$package" | cut -d' ' -f1)"
in_cli() { ip netns exec "$cli_ns" env HOME="$link_work/home" "$@"; }
mkdir -p "$link_work/home"
serial="$target_host:$target_port"
in_cli adb -P "$adb_port" start-server >/dev/null 2>&1
in_cli adb -P "$adb_port" connect "$serial" >"$link_work/connect.log" 2>&1 || true
in_cli adb -P "$adb_port" -s "$serial" wait-for-device >/dev/null 2>&1 &
wait_pid=$!
for _ in $(seq 1 100); do kill -0 "$wait_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$wait_pid" 2>/dev/null; then
  kill "$wait_pid" 2>/dev/null || true
  echo "bench: adb did not connect to the fake television" >&2
  cat "$link_work/connect.log" >&2
  exit 1
fi

# The television must have the file whole after each push: its digest is the file's.
expect_received() {
  local path="$1" count="$2"
  for _ in $(seq 1 100); do [ "$(grep -c "^received $path " "$link_work/device.log" || true)" -ge "$count" ] && break; sleep 0.05; done
  local got
  got="$(grep "^received $path " "$link_work/device.log" | sed -n "${count}p" | cut -d' ' -f3)"
  [ "$got" = "$package_sha" ] || { echo "bench: push $count to $path arrived incomplete or changed" >&2; exit 1; }
}

# Alternating rounds, medians: the machine is shared.
app_rates=()
adb_rates=()
for round in 1 2 3 4 5; do
  app_line="$(in_cli "$BENCH_BIN/tavikora_adb_push_bench" --push "$target_host" "$target_port" "$package")"
  expect_received /data/local/tmp/lk_tv_bench.apk "$round"
  app_seconds="$(sed -n 's/^app push seconds: //p' <<<"$app_line")"
  app_rates+=("$(awk -v b="$package_bytes" -v s="$app_seconds" 'BEGIN { printf "%.1f", b / 1048576 / s }')")

  # adb's own figure: the transfer as it times it (its start and the server round trip left out).
  adb_line="$(in_cli adb -P "$adb_port" -s "$serial" push "$package" /data/local/tmp/lk_tv_bench_adb.apk 2>&1)"
  expect_received /data/local/tmp/lk_tv_bench_adb.apk "$round"
  adb_seconds="$(sed -n 's/.*(\([0-9]*\) bytes in \([0-9.]*\)s).*/\2/p' <<<"$adb_line" | tail -1)"
  [ -n "$adb_seconds" ] || { echo "bench: adb printed no transfer time: $adb_line" >&2; exit 1; }
  adb_rates+=("$(awk -v b="$package_bytes" -v s="$adb_seconds" 'BEGIN { printf "%.1f", b / 1048576 / s }')")
done
app_rate="$(bench_median "${app_rates[@]}")"
adb_rate="$(bench_median "${adb_rates[@]}")"
echo "adb push rounds over the 2 ms link (MB/s): app ${app_rates[*]}; adb ${adb_rates[*]}"
echo "adb push of 50 MB over a 2 ms link: app $app_rate MB/s, adb $adb_rate MB/s, ratio $(awk -v a="$app_rate" -v b="$adb_rate" 'BEGIN { printf "%.3f", a / b }')"
