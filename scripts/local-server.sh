#!/usr/bin/env bash
# The leaderboard server ./play starts for the game: on loopback, on a free port, with its SQLite
# file and its request log in the game's data folder. start_local_server DATA_DIR exports
# KORVANE_SERVER_URL; stop_local_server stops it. Sourced by ./play.
start_local_server() {
  local data_dir=$1 out
  mkdir -p "$data_dir"
  out=$(mktemp)
  "$root_dir/build/server/korvane-server" --listen 127.0.0.1:0 --db "sqlite:$data_dir/leaderboard.sqlite" \
      --log "$data_dir/server.log" >"$out" 2>>"$data_dir/server.log" &
  LOCAL_SERVER_PID=$!
  for _ in $(seq 1 100); do
    grep -q '^listening on ' "$out" && break
    kill -0 "$LOCAL_SERVER_PID" 2>/dev/null || break
    sleep 0.05
  done
  local address
  address=$(sed -n 's/^listening on \([^ ]*\).*/\1/p' "$out")
  rm -f "$out"
  if [ -z "$address" ]; then
    echo "korvane: the local leaderboard server did not start (see $data_dir/server.log); playing offline" >&2
    LOCAL_SERVER_PID=
    return 0
  fi
  export KORVANE_SERVER_URL="http://$address"
}

stop_local_server() {
  if [ -n "${LOCAL_SERVER_PID:-}" ]; then
    kill "$LOCAL_SERVER_PID" 2>/dev/null || true
    wait "$LOCAL_SERVER_PID" 2>/dev/null || true
    LOCAL_SERVER_PID=
  fi
}
