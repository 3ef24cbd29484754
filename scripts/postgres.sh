#!/usr/bin/env bash
# A private PostgreSQL cluster for the server's PostgreSQL tests: a fresh folder, a socket in that
# folder (no TCP port to collide with), trust login for its own user. start_postgres exports
# KORVANE_TEST_POSTGRES_URL; stop_postgres stops the cluster and removes its folder.
# Sourced by ./test.
start_postgres() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "korvane: no PostgreSQL server installed; its tests will be skipped" >&2
    return 0
  fi
  PG_DIR=$(mktemp -d /tmp/korvane-pg.XXXXXX)
  # PostgreSQL refuses to run as root; CI runs as root, so the cluster belongs to "postgres" there.
  PG_RUN=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$PG_DIR"
    PG_RUN=(runuser -u postgres --)
  fi
  if ! "${PG_RUN[@]}" "$bin/initdb" -D "$PG_DIR/data" -U korvane -A trust -E UTF8 >"$PG_DIR/initdb.log" 2>&1 ||
     ! "${PG_RUN[@]}" "$bin/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w -t 30 \
         -o "-c listen_addresses='' -c unix_socket_directories='$PG_DIR' -c fsync=off" start >/dev/null; then
    echo "korvane: the private PostgreSQL cluster did not start ($PG_DIR); its tests will be skipped" >&2
    return 0
  fi
  PG_BIN=$bin
  export KORVANE_TEST_POSTGRES_URL="postgresql:///postgres?host=$PG_DIR&user=korvane"
}

stop_postgres() {
  [ -n "${PG_BIN:-}" ] && "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m fast -w stop >/dev/null 2>&1
  [ -n "${PG_DIR:-}" ] && rm -rf "$PG_DIR"
  PG_BIN=
  PG_DIR=
}
