#!/usr/bin/env bash
# Screenshots of the run's moments that are hard to catch by hand, each at 1280x720 and 800x480,
# into build/screenshots/. Every shot is a seeded window run at a fixed frame time, so it shows
# the same moment on every machine (what the runs do is checked headless the same way).
#   scripts/screenshots.sh [SHOT...]    default: every shot below
# Needs a built build/app/korvane; without a display it starts a private Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/app/korvane
[ -x "$game" ] || { echo "screenshots: build the game first (ninja -C build korvane)" >&2; exit 1; }
out=build/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  source scripts/xvfb.sh
  start_xvfb
fi
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1}

# A returning player: every enemy already introduced, so no panel covers the moment.
seen=()
for k in SMALL_ENEMY_1 SMALL_ENEMY_2 SMALL_ENEMY_3 SMALL_ENEMY_4 SMALL_ENEMY_5 SMALL_ENEMY_6 \
         ENEMY_2 ENEMY_3 ENEMY_ROBO_1 ENEMY_ROBO_2 ENEMY_ROBO_3; do
  seen+=(--set "SHOW_NOTIF_$k=3")
done

# name: options of the run (the last frame is the shot)
declare -A shots=(
  # Level 1, seed 1, firing all the way: the robot runs into the first gap, 2.5 units ahead here.
  [gap-ahead]="--seed 1 --set COME_BACK=BuyBack --set CURRENT_LEVEL=1 --hold fire@1-3000 --frames 690"
  # A spike placed at frame 20 meets the robot at frame 422: the flash, the jolt and the spike breaking, a frame on.
  [spike-hit]="--seed 1 --set COME_BACK=BuyBack --set CURRENT_LEVEL=1 --hold fire@1-3000 --spawn spike@20 --frames 423"
  # Seed 2 runs into the first robots at level 1; the game-over panel as the run ends.
  [game-over]="--seed 2 --set COME_BACK=BuyBack --set CURRENT_LEVEL=1 --frames 500"
  # The pilot plays level 30 to the end of the track and presses on at the end panel, which is up
  # for a frame only: the end scene the real end of a run leads to. Uncapped: the 6000 frames are
  # only the way there.
  [end-scene]="--seed 1 --set COME_BACK=Normal --set FIRST_LEVEL=30 --autoplay --uncapped --frames 6400"
  # The end panel, with no pilot to press on: seed 3 flaps through level 30 (a press every 15
  # frames, fire held), stops flapping at frame 2500, lands on the finish tile, meets the gate and
  # drops off the track's end; the panel opens near frame 3190 and stays up.
  [end-panel]="--seed 3 --set COME_BACK=Normal --set FIRST_LEVEL=30 --hold fire@1-3300 $(for f in $(seq 30 15 2500); do printf -- '--press W@%s ' "$f"; done) --uncapped --frames 3300"
  # A double jump at level 6, near the top of the second jump.
  [double-jump]="--seed 3 --set COME_BACK=BuyBack --set CURRENT_LEVEL=6 --press W@60 --press W@80 --frames 105"
  # Limited flight at level 12: the flaps left show on the flight display.
  [limited-flight]="--seed 3 --set COME_BACK=BuyBack --set CURRENT_LEVEL=12 --press W@60 --press W@75 --press W@90 --press W@105 --frames 115"
  # Free flight at level 22, about 15 units up after four seconds of flapping.
  [free-flight]="--seed 3 --set COME_BACK=BuyBack --set CURRENT_LEVEL=22 $(for f in $(seq 60 9 330); do printf -- '--press W@%s ' "$f"; done) --frames 330"
)

names=("$@")
[ ${#names[@]} -gt 0 ] || names=(gap-ahead spike-hit game-over end-panel end-scene double-jump limited-flight free-flight)
for name in "${names[@]}"; do
  [ -n "${shots[$name]:-}" ] || { echo "screenshots: no shot named $name" >&2; exit 2; }
  for size in 1280x720 800x480; do
    # One window at a time: a second one would take the focus, and the first pauses on losing it.
    rm -rf "$work/data"
    # shellcheck disable=SC2086
    "$game" --data-dir "$work/data" --size "$size" --dt 0.0166667 --mute "${seen[@]}" ${shots[$name]} \
      --screenshot "$out/$name-$size.png" >/dev/null 2>"$work/log" ||
      { cat "$work/log" >&2; exit 1; }
    echo "$out/$name-$size.png"
  done
done
