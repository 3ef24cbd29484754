#!/usr/bin/env bash
# Starts a private Xvfb for window tests and exports DISPLAY; the server stops with the shell.
# Sourced by ./test. Xvfb picks the display number itself (-displayfd: the first whose socket it
# can take), so two trees starting their servers at the same moment never end up sharing one: a
# window from another tree's test would take the focus and pause a run under test.
start_xvfb() {
  local said n=""
  said=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$said" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    n=$(head -n 1 "$said")
    [ -n "$n" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$said"
  if [ -n "$n" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    export DISPLAY=":$n"
    trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
    return 0
  fi
  kill "$XVFB_PID" 2>/dev/null || true
  echo "korvane: could not start Xvfb; window tests will be skipped" >&2
  return 0
}
