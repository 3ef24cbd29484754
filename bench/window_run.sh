#!/usr/bin/env bash
# Frame cost, frame times, draw calls, start-up and resident memory of the windowed run scene, at
# each size and quality level, under Xvfb with Mesa's software renderer: the pilot flying at level
# 20 with no frame limiter. Beside each row, the floor program (one clear and one instanced draw of
# as many cubes, the least a frame can cost on this renderer) at the same size and MSAA, and the
# ratio of the two. The floor is built from ../shared/perf-floor beside the repository when that
# folder is there (PERF_FLOOR=DIR names another place); without it the script says so and prints
# the game's figures alone.
#
# Usage: bench/window_run.sh [build-dir]
#   SIZES="800x480 1280x720 1920x1080"  QUALITIES="0 1 2"  REPEAT=3  FRAMES=1230
# Each row is the median of REPEAT runs (other work on the machine makes single runs noisy). The
# game keeps its last 1200 frames, so the default FRAMES leaves the first 30 (start-up) out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
game="$build/app/korvane"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
sizes=${SIZES:-800x480 1280x720 1920x1080}
qualities=${QUALITIES:-0 1 2}
repeat=${REPEAT:-3}
frames=${FRAMES:-1230}

floor=""
floor_src=${PERF_FLOOR:-$root/../shared/perf-floor}
if [ -x "$floor_src/build" ]; then
  floor=$("$floor_src/build" "$build/perf-floor" | tail -n 1)
else
  echo "no floor program at $floor_src: the game's figures only, without ratios" >&2
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The settings a row plays at, written into a save of its own before the row is timed: each run
# starts from a copy, as a returning player does, so the start-up figure holds no creation of the
# save file and no durable write of a setting (the --set below then changes nothing).
settings() { echo --set Graphic="$1" --set COME_BACK=Normal --set FIRST_LEVEL=20; }
make_save() {
  rm -rf "$data/save"
  # shellcheck disable=SC2046
  "$game" --headless --mute --frames 1 $(settings "$1") --data-dir "$data/save" >/dev/null 2>&1
}

# One game run: prints "cost_median cost_p99 frame_median frame_p99 draws samples instances first_ms rss_mb"
run_game() {
  local size=$1 q=$2
  rm -rf "$data/prefs" && cp -r "$data/save" "$data/prefs"
  # shellcheck disable=SC2046
  /usr/bin/time -v "$game" --scene GamePlay --mute --uncapped --seed 2 --autoplay --frames "$frames" --size "$size" \
    $(settings "$q") --data-dir "$data/prefs" --dump \
    >"$data/dump.json" 2>"$data/time"
  local rss
  rss=$(awk -F: '/Maximum resident/ {print int($2/1024)}' "$data/time")
  python3 - "$data/dump.json" "$rss" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["render"]
print(r["frameCostMsMedian"], r["frameCostMsP99"], r["frameMsMedian"], r["frameMsP99"], r["drawCalls"],
      r["msaaSamples"], r["instances"], r.get("firstPresentMs", 0), sys.argv[2])
PY
}

# One floor run at the game's size, samples and primitive count: prints "median p99 first_ms"
run_floor() {
  "$floor" --size "$1" --msaa "$2" --n "$3" --frames 600 | python3 -c '
import json, sys
f = json.loads(sys.stdin.read())
print(f["median_ms"], f["p99_ms"], f["first_present_ms"])'
}

# Median of each column over the lines on stdin.
medians() {
  python3 -c '
import statistics, sys
rows = [[float(x) for x in l.split()] for l in sys.stdin if l.strip()]
print(" ".join(f"{statistics.median(c):g}" for c in zip(*rows)))'
}

echo "median of $repeat runs each; frame cost = start of the frame's work to the end of the swap, no limiter"
printf '%-10s %-7s %9s %8s %9s %6s %5s %4s %8s %7s | %9s %8s %6s | %7s %7s\n' \
  size quality "cost ms" "p99 ms" "frame ms" draws msaa inst "first ms" "RSS MB" \
  "floor ms" "p99 ms" ratio "1st fl" "1st x"
for size in $sizes; do
  for q in $qualities; do
    : >"$data/game" && : >"$data/floor"
    make_save "$q"
    for _ in $(seq "$repeat"); do
      run_game "$size" "$q" >>"$data/game"
      if [ -n "$floor" ]; then
        read -r _ _ _ _ _ samples inst _ _ < <(tail -n 1 "$data/game")
        run_floor "$size" "$samples" "$inst" >>"$data/floor"
      fi
    done
    read -r cost p99 fm fp99 draws samples inst first rss < <(medians <"$data/game")
    line=$(printf '%-10s %-7s %9.2f %8.2f %9.2f %6.0f %5.0f %4.0f %8.0f %7.0f' \
      "$size" "$q" "$cost" "$p99" "$fm" "$draws" "$samples" "$inst" "$first" "$rss")
    if [ -n "$floor" ]; then
      read -r fmed fp99 ffirst < <(medians <"$data/floor")
      line+=$(python3 -c "import sys; c,f,g,h=map(float,sys.argv[1:]); print(f' | {f:9.2f} {$fp99:8.2f} {c/f:6.2f} | {h:7.0f} {g/h:7.2f}')" \
        "$cost" "$fmed" "$first" "$ffirst")
    fi
    echo "$line"
  done
done
