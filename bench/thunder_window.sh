#!/usr/bin/env bash
# The windowed run in a fight: thunder attacks one after another on a screen full of enemies, under
# Xvfb with Mesa's software renderer, no frame limiter. Ten ground robots and a giant are placed
# ahead before every attack, the pilot fires and dodges, and Q calls the thunder every 80 frames.
# Prints the frame cost and frame time (median and 99th percentile of the last 1200 frames), the
# draw calls and the enemies still alive on the last frame, the run's Battery, and the resident memory.
#
# Usage: bench/thunder_window.sh [build-dir]     SIZE=1280x720  QUALITY=0  REPEAT=3  FRAMES=1500
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
game="$build/app/korvane"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
size=${SIZE:-1280x720}
quality=${QUALITY:-0}
repeat=${REPEAT:-3}
frames=${FRAMES:-1500}

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Every enemy already introduced, so no panel slows the fight.
args=(--mute --uncapped --seed 4 --autoplay --frames "$frames" --size "$size" --scene GamePlay
      --set Graphic="$quality" --set Robot1Level=1 --set Thunder="${THUNDER:-99}" --set CURRENT_LEVEL=8 --set COME_BACK=BuyBack)
for k in SMALL_ENEMY_1 SMALL_ENEMY_2 SMALL_ENEMY_3 SMALL_ENEMY_4 SMALL_ENEMY_5 SMALL_ENEMY_6 \
         ENEMY_2 ENEMY_3 ENEMY_ROBO_1 ENEMY_ROBO_2 ENEMY_ROBO_3; do
  args+=(--set "SHOW_NOTIF_$k=3")
done
for ((f = 100; f < frames; f += 80)); do
  for i in 0 1 2 3 4 5 6 7 8 9; do args+=(--spawn "robot:$((i % 6))@$((f + i))"); done
  args+=(--spawn "giant:$(((f / 80) % 3))@$((f + 12))" --press "ultimate@$((f + 40))")
done

run_once() {
  rm -rf "$data/prefs"
  /usr/bin/time -v "$game" "${args[@]}" --data-dir "$data/prefs" --dump >"$data/dump.json" 2>"$data/time"
  local rss
  rss=$(awk -F: '/Maximum resident/ {print int($2/1024)}' "$data/time")
  python3 - "$data/dump.json" "$rss" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
r = d["render"]
print(r["frameCostMsMedian"], r["frameCostMsP99"], r["frameMsMedian"], r["frameMsP99"], r["drawCalls"],
      len(d.get("enemies", [])), d["run"]["countCoin"], sys.argv[2])
PY
}

echo "$size quality $quality, median of $repeat runs of $frames frames (last 1200 measured), no limiter"
printf '%9s %8s %9s %8s %6s %8s %8s %7s\n' "cost ms" "p99 ms" "frame ms" "p99 ms" draws enemies battery "RSS MB"
: >"$data/rows"
for _ in $(seq "$repeat"); do run_once >>"$data/rows"; done
python3 - "$data/rows" <<'PY'
import statistics, sys
rows = [[float(x) for x in l.split()] for l in open(sys.argv[1]) if l.strip()]
m = [statistics.median(c) for c in zip(*rows)]
print(f"{m[0]:9.2f} {m[1]:8.2f} {m[2]:9.2f} {m[3]:8.2f} {m[4]:6.0f} {m[5]:8.0f} {m[6]:8.0f} {m[7]:7.0f}")
PY
