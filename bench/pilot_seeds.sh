#!/usr/bin/env bash
# Whole runs of the pilot from level 1, headless, one per seed: how far each got.
#   bench/pilot_seeds.sh [BUILD_DIR] [SEED...]     (default: build, seeds 1 to 10)
# Each run starts on a fresh saved state with the tutorial marked as played and stops at the
# frame limit (FRAMES, default 300000; a run without a death lasts about 55,000). A table row per
# seed: where the run stopped (the end scene "EndGame" when it finished), its level and distance,
# the robot's deaths, the comebacks bought, the restarts from a checkpoint, and the wall time.
set -euo pipefail
build=${1:-build}
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5 6 7 8 9 10)
frames=${FRAMES:-300000}
game="$build/app/korvane"
[ -x "$game" ] || { echo "pilot_seeds: no $game; build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-6s %-9s %-6s %-10s %-7s %-10s %-9s %s\n' seed scene level distance deaths comebacks restarts seconds
finished=0
for seed in "${seeds[@]}"; do
  rm -rf "$work/data"
  start=$(date +%s.%N)
  "$game" --headless --autoplay --progress --seed "$seed" --scene GamePlay --frames "$frames" \
    --set PlayTutorial=2 --data-dir "$work/data" 2>"$work/log" >/dev/null || true
  end=$(date +%s.%N)
  summary=$(grep -a 'korvane: stopped after' "$work/log" | tail -1)
  scene=GamePlay
  [[ $summary =~ scene\ ([A-Za-z]+) ]] && scene=${BASH_REMATCH[1]}
  level=$(sed -n 's/.*level \([0-9]*\).*/\1/p' <<<"$summary")
  distance=$(sed -n 's/.*distance \([0-9]*\) m.*/\1/p' <<<"$summary")
  deaths=$(sed -n 's/.*deaths \([0-9]*\).*/\1/p' <<<"$summary")
  comebacks=$(sed -n 's/.*comebacks \([0-9]*\).*/\1/p' <<<"$summary")
  restarts=$(sed -n 's/.*restarts \([0-9]*\).*/\1/p' <<<"$summary")
  [ "$scene" = EndGame ] && finished=$((finished + 1))
  printf '%-6s %-9s %-6s %-10s %-7s %-10s %-9s %.1f\n' "$seed" "$scene" "$level" "${distance} m" "$deaths" \
    "$comebacks" "$restarts" "$(python3 -c "print($end - $start)")"
done
echo "reached EndGame: $finished of ${#seeds[@]}"
