#!/usr/bin/env bash
# Frame times, draw calls and resident memory of the windowed run scene at each quality level,
# under Xvfb with Mesa's software renderer: a 15-second run at 1280x720 with the pilot flying at
# level 20. Usage: bench/window_run.sh [build-dir]
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
game="$build/app/korvane"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '%-8s %12s %10s %10s %12s\n' quality "median ms" "p99 ms" "draws" "max RSS MB"
for q in 0 1 2; do
  rm -rf "$data/$q"
  /usr/bin/time -v "$game" --mute --seed 2 --autoplay --frames 900 --size 1280x720 \
    --set Graphic=$q --set COME_BACK=Normal --set FIRST_LEVEL=20 --data-dir "$data/$q" --dump \
    >"$data/dump.json" 2>"$data/time"
  rss=$(awk -F: '/Maximum resident/ {print int($2/1024)}' "$data/time")
  python3 - "$data/dump.json" "$q" "$rss" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["render"]
print(f"{sys.argv[2]:<8} {r['frameMsMedian']:12.1f} {r['frameMsP99']:10.1f} {r['drawCalls']:10d} {sys.argv[3]:>12}")
PY
done
