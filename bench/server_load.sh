#!/usr/bin/env bash
# The leaderboard server under load on loopback, measured with wrk:
#  - GET /leaderboard.php at 16 connections against nginx serving the same bytes as a static file
#    (requests per second and 99th percentile, and their ratios);
#  - POST /update_leaderboard.php at 16 connections against a bare loop of the same SQLite update
#    (WAL, synchronous=FULL) from build/bench/server_bench, on the same disk;
#  - 200 clients polling every 2 s (p99), then the same with 200 slow clients (slow heads and slow
#    bodies from another address) for 60 s beside them.
# Installs nginx and wrk when they are missing (as root; otherwise it prints the command).
#
# Usage: bench/server_load.sh [build-dir]    DURATION=10 POLL_SECONDS=20 SLOW_SECONDS=60
#   SERVER=path: another korvane-server binary (an older build, to compare); POLLERS=0 skips the
#   two polling runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
duration=${DURATION:-10}
poll_seconds=${POLL_SECONDS:-20}
slow_seconds=${SLOW_SECONDS:-60}
server_bin=${SERVER:-$build/server/korvane-server}
for tool in "$server_bin" "$build/bench/server_bench" "$build/bench/poll_clients"; do
  [ -x "$tool" ] || { echo "no $tool: build first (ninja -C $build)" >&2; exit 1; }
done

missing=()
command -v wrk >/dev/null || missing+=(wrk)
command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || missing+=(nginx)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "server_load: needs ${missing[*]}: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  # A fresh machine's package lists may be missing or old.
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2 ||
    { apt-get update -q >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2; }
fi
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# start_server NAME ARGS...: sets $port. Not run in a $(...) subshell, so its pid reaches cleanup.
start_server() {
  local name=$1; shift
  "$server_bin" --listen 127.0.0.1:0 --log "$work/$name.log" "$@" >"$work/$name.out" &
  pids+=($!)
  for _ in $(seq 1 100); do grep -q '^listening on' "$work/$name.out" && break; sleep 0.05; done
  port=$(sed -n 's/^listening on [^ ]*:\([0-9]*\) .*/\1/p' "$work/$name.out")
}

# The load comes from one address, so the per-address limits are opened up for it.
open_limits=(--rate-limit 0 --max-connections-per-address 1000)
start_server load --db "sqlite:$work/lb.sqlite" "${open_limits[@]}"
counters="adduserlogin=0&addcountplaybutton=0&addrestartbutton=0&addcountchestbutton=0&addcountadschestbutton=0&addcountrankbutton=0&addcountcomebackbutton=0&addcountcomebackadsbutton=0&addstayhomepage=0&addfinished=0"
for i in $(seq 0 99); do
  curl -s -o /dev/null -d "adduserid=0&addusername=Bench$i&adddistance=$(( (i * 7919) % 5000 ))&$counters" \
    "http://127.0.0.1:$port/insert_leaderboard.php"
done
mkdir -p "$work/www"
curl -s "http://127.0.0.1:$port/leaderboard.php" >"$work/www/leaderboard.php"
chmod -R a+rX "$work/www"
echo "ranking reply: $(wc -c <"$work/www/leaderboard.php") bytes, $(tr -cd ';' <"$work/www/leaderboard.php" | wc -c) records"

nginx_port=$(free_port)
cat >"$work/nginx.conf" <<CONF
worker_processes 4;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
http {
  access_log $work/nginx-access.log;
  default_type text/plain;
  keepalive_requests 1000000;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
  }
}
CONF
"$nginx_bin" -c "$work/nginx.conf" -p "$work" &
pids+=($!)
sleep 0.5

# wrk_run URL [wrk options...]: "requests/s p99-ms"
wrk_run() {
  local url=$1; shift
  wrk -t4 -c16 -d"${duration}s" --latency "$@" "$url" >"$work/wrk.out"
  local rps p99
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.out")
  p99=$(awk '$1 == "99%" {v=$2; if (v ~ /us$/) {sub(/us$/,"",v); v/=1000} else if (v ~ /ms$/) {sub(/ms$/,"",v)} else if (v ~ /s$/) {sub(/s$/,"",v); v*=1000}; print v}' "$work/wrk.out")
  echo "$rps $p99"
}

read -r ours_rps ours_p99 < <(wrk_run "http://127.0.0.1:$port/leaderboard.php")
read -r nginx_rps nginx_p99 < <(wrk_run "http://127.0.0.1:$nginx_port/leaderboard.php")
echo "list, 16 connections: korvane-server $ours_rps req/s p99 $ours_p99 ms; nginx $nginx_rps req/s p99 $nginx_p99 ms"
awk -v a="$ours_rps" -v b="$nginx_rps" -v c="$ours_p99" -v d="$nginx_p99" \
  'BEGIN {printf "list ratio: %.2fx nginx requests/s (goal >= 0.9), p99 %.2fx nginx (goal <= 2)\n", a/b, c/d}'

read -r upd_rps upd_p99 < <(wrk_run "http://127.0.0.1:$port/update_leaderboard.php" -s "$here/wrk_update.lua")
bare=$(KORVANE_BENCH_DIR="$work" "$build/bench/server_bench" --benchmark_filter=BM_BareSqliteUpdate \
         --benchmark_min_time=3 2>/dev/null | sed -n 's/.*items_per_second=\([0-9.]*\)\([k]*\)\/s.*/\1 \2/p' |
       awk '{print ($2 == "k") ? $1 * 1000 : $1}')
echo "update, 16 connections: korvane-server $upd_rps req/s p99 $upd_p99 ms; bare SQLite update loop $bare /s"
awk -v a="$upd_rps" -v b="$bare" 'BEGIN {printf "update ratio: %.2fx the bare loop (goal >= 0.5)\n", a/b}'

if [ "${POLLERS:-1}" != 0 ]; then
  "$build/bench/poll_clients" --port "$port" --clients 200 --period 2 --seconds "$poll_seconds"
  echo "with slow clients (goal: every poller's reply under 2 s):"
  "$build/bench/poll_clients" --port "$port" --clients 200 --period 2 --seconds "$slow_seconds" --slow 200
fi
grep -c . "$work/load.log" | sed 's/^/request log lines: /'
