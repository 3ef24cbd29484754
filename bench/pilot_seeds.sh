#!/usr/bin/env bash
# Whole runs of the pilot from level 1, headless, one per seed: how far each got.
#   bench/pilot_seeds.sh [BUILD_DIR] [SEED...]     (default: build, seeds 1 to 10)
# Each run starts on a fresh saved state with the tutorial marked as played and stops at the
# frame limit (FRAMES, default 300000; a run without a death lasts about 55,000); ARGS adds game
# options (ARGS="--set FIRST_LEVEL=20 --set COME_BACK=Normal" starts at a checkpoint). JOBS runs go
# side by side (default 1, so the seconds column is one core's). A table row per seed: where the
# run stopped (the end scene "EndGame" when it finished), its level and distance, the frames it
# ran, the robot's deaths, the comebacks bought, the restarts from a checkpoint, and the wall time.
# With KORVANE_PILOT_TRACE=1 the pilot writes a line per death, and a table of what killed it by
# level band follows (the first harmful thing at the robot; "pit" below the track), and how many
# frames before each death the planner's best plan already died.
set -euo pipefail
build=${1:-build}
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5 6 7 8 9 10)
frames=${FRAMES:-300000}
jobs=${JOBS:-1}
game="$build/app/korvane"
[ -x "$game" ] || { echo "pilot_seeds: no $game; build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_seed() {
  local seed=$1 start end
  start=$(date +%s.%N)
  "$game" --headless --autoplay --progress --seed "$seed" --scene GamePlay --frames "$frames" \
    --set PlayTutorial=2 ${ARGS:-} --data-dir "$work/data$seed" 2>"$work/log$seed" >/dev/null || true
  end=$(date +%s.%N)
  python3 -c "print(f'{$end - $start:.1f}')" >"$work/time$seed"
  rm -rf "$work/data$seed"
}

running=0
for seed in "${seeds[@]}"; do
  run_seed "$seed" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

printf '%-6s %-9s %-6s %-10s %-8s %-7s %-10s %-9s %s\n' seed scene level distance frames deaths comebacks restarts seconds
finished=0
for seed in "${seeds[@]}"; do
  summary=$(grep -a 'korvane: stopped after' "$work/log$seed" | tail -1 || true)
  scene=GamePlay
  [[ $summary =~ scene\ ([A-Za-z]+) ]] && scene=${BASH_REMATCH[1]}
  ran=$(sed -n 's/.*stopped after \([0-9]*\) frames.*/\1/p' <<<"$summary")
  level=$(sed -n 's/.*level \([0-9]*\).*/\1/p' <<<"$summary")
  distance=$(sed -n 's/.*distance \([0-9]*\) m.*/\1/p' <<<"$summary")
  deaths=$(sed -n 's/.*deaths \([0-9]*\).*/\1/p' <<<"$summary")
  comebacks=$(sed -n 's/.*comebacks \([0-9]*\).*/\1/p' <<<"$summary")
  restarts=$(sed -n 's/.*restarts \([0-9]*\).*/\1/p' <<<"$summary")
  [ "$scene" = EndGame ] && finished=$((finished + 1))
  printf '%-6s %-9s %-6s %-10s %-8s %-7s %-10s %-9s %s\n' "$seed" "$scene" "$level" "${distance} m" "$ran" "$deaths" \
    "$comebacks" "$restarts" "$(cat "$work/time$seed")"
  [ -n "${KEEP_LOGS:-}" ] && cp "$work/log$seed" "$KEEP_LOGS/log$seed"
done
echo "reached EndGame: $finished of ${#seeds[@]}"
if grep -qa '^pilot: down' "$work"/log*; then
  grep -ah '^pilot: down' "$work"/log* | python3 -c '
import collections, re, sys
bands = collections.defaultdict(collections.Counter)
foreseen = collections.Counter()
for line in sys.stdin:
    ahead = int(re.search(r"doomed for (\d+) frames", line).group(1))
    foreseen["under 5" if ahead < 5 else "5-19" if ahead < 20 else "20-59" if ahead < 60 else "60+"] += 1
    level = int(re.search(r"level (\d+)", line).group(1))
    y = float(re.search(r", y (-?[\d.]+)", line).group(1))
    kinds = re.findall(r"(\w+)\[", line.split(":", 1)[1])
    cause = "pit" if y < -2 else next((k for k in ("giant", "sword", "robot", "crate") if k in kinds), "other")
    for power in ("cloud", "wings"):
        if re.search(power + r" 1", line): cause += "+" + power
    band = "1-9" if level < 10 else "10-19" if level < 20 else "20+"
    bands[band][cause] += 1
for band in ("1-9", "10-19", "20+"):
    if bands[band]:
        print(f"deaths at levels {band}: {sum(bands[band].values())}:",
              ", ".join(f"{c} {n}" for c, n in bands[band].most_common()))
print("frames each death was foreseen:", ", ".join(f"{k} {foreseen[k]}" for k in ("under 5", "5-19", "20-59", "60+")))
'
fi
