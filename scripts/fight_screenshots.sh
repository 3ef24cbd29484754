#!/usr/bin/env bash
# Screenshots of everything a fight puts on the track, to check by eye that each reads apart from
# the others and from the track: the six ground robots, the three giants, swords, clouds and
# spikes, the pick-ups and the diamond, and the shots in flight, on each of the seven level palettes.
# Each picture runs under an Xvfb of its own with Mesa's software renderer. Every enemy is
# introduced already, so no panel covers the view; a fixed frame time makes the picture's frame
# the same moment of the run however slowly the window draws; the run starts on its two flat
# opening tiles, so the robot is still alive when the picture is taken.
#
# Usage: scripts/fight_screenshots.sh [build-dir]     SIZES="1280x720 800x480"  JOBS=3  ONLY="robots air"
#   writes <build-dir>/screenshots/fight-p<palette>-<group>-<size>.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
game="$build/app/korvane"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1}
sizes=${SIZES:-"1280x720 800x480"}
jobs=${JOBS:-3}
out="$build/screenshots"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The checkpoint (or first) level of each palette, palette by palette.
palette_levels=(1 15 10 20 5 25 30)

# group name, the frame of the picture, then what to place and when (as --spawn and --hold take it).
groups=(
  "robots 125 --spawn robot:0@30 --spawn robot:1@40 --spawn robot:2@50 --spawn robot:3@60 --spawn robot:4@70 --spawn robot:5@80"
  "giants 120 --spawn giant:0@30 --spawn giant:1@45 --spawn giant:2@60 --spawn spike@70"
  "air 180 --spawn sword@40 --spawn cloud@60 --spawn cloud@100"
  "powers 150 --spawn item:shield@30 --spawn item:boot@70 --spawn item:wings@110"
  "pickups 150 --spawn item:thunder@30 --spawn item:health@70 --spawn diamond@110"
  "shots 110 --spawn robot:3@20 --spawn giant:1@30 --hold fire@40-110"
)

seen=()
for k in SMALL_ENEMY_1 SMALL_ENEMY_2 SMALL_ENEMY_3 SMALL_ENEMY_4 SMALL_ENEMY_5 SMALL_ENEMY_6 \
         ENEMY_2 ENEMY_3 ENEMY_ROBO_1 ENEMY_ROBO_2 ENEMY_ROBO_3; do
  seen+=(--set "SHOW_NOTIF_$k=3")
done

shoot() {  # palette level group-line size
  local palette=$1 level=$2 size=$4
  read -r -a g <<<"$3"
  local name=${g[0]} frame=${g[1]}
  local file="$out/fight-p$palette-$name-$size.png" data="$scratch/$palette-$name-$size"
  local start=()
  # Each palette begins at a checkpoint, where a run started from the home screen begins.
  [ "$level" -gt 1 ] && start=(--set COME_BACK=Normal --set FIRST_LEVEL="$level")
  # A server of its own for each window: windows side by side on one display take the focus from
  # each other, and a run that loses the focus pauses.
  xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --mute --seed 5 --scene GamePlay --size "$size" --dt 0.0166667 --frames "$frame" --data-dir "$data" \
    --set Robot1Level=1 "${start[@]}" "${seen[@]}" "${g[@]:2}" --screenshot "$file" >/dev/null 2>"$data.log" ||
    { echo "failed: $file" >&2; cat "$data.log" >&2; return 1; }
  echo "$file"
}

running=0
for p in 0 1 2 3 4 5 6; do
  for line in "${groups[@]}"; do
    [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" ${line%% *} "* ]] && continue
    for size in $sizes; do
      shoot "$p" "${palette_levels[$p]}" "$line" "$size" &
      running=$((running + 1))
      if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
    done
  done
done
wait
