#!/usr/bin/env bash
# The long soak (./test runs one seed for 10,000 frames): whole runs of the pilot with the monkey
# on top, under AddressSanitizer and UndefinedBehaviorSanitizer, one per seed. A run fails on any
# sanitizer report or leak, on standing still (exit status 3), and when the store it wrote does not
# open again with the same values. A failing seed replays with the same command.
#   scripts/soak.sh [SEEDS] [FRAMES]     default: seeds 1-10, 60000 frames (a whole run is ~55,000)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
build_tree build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_SANITIZE=ON -DKORVANE_BENCH=OFF
export ASAN_OPTIONS=abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

seeds=${1:-$(seq -s ' ' 1 10)}
frames=${2:-60000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for seed in $seeds; do
  dir=$work/$seed
  mkdir -p "$dir"
  run=(build-asan/app/korvane --headless --autoplay --seed "$seed" --monkey "$seed" --scene GamePlay
       --frames "$frames" --data-dir "$dir/data" --progress --dump)
  status=0
  "${run[@]}" >"$dir/dump.json" 2>"$dir/log" || status=$?
  # Every value the run held at its end must be in the file, and the game must start on it.
  verdict=ok
  if [ "$status" -ne 0 ]; then
    verdict="exit $status"
  elif ! lost=$(python3 - "$dir/dump.json" "$dir/data/prefs.sqlite" <<'PY'
import json, math, sqlite3, sys
held = json.load(open(sys.argv[1]))["prefs"]
read = dict(sqlite3.connect(sys.argv[2]).execute("select key, value from prefs"))
def same(a, b):
    return a == b or (isinstance(a, float) and isinstance(b, float) and math.isclose(a, b, rel_tol=1e-6))
lost = {k: (v, read.get(k)) for k, v in held.items() if v != "(hidden)" and not same(v, read.get(k))}
print(lost if lost else "")
sys.exit(1 if lost else 0)
PY
  ); then
    verdict="store lost $lost"
  elif ! build-asan/app/korvane --headless --frames 60 --data-dir "$dir/data" >/dev/null 2>>"$dir/log"; then
    verdict="the game did not start on the store"
  fi
  where=$(grep -a 'stopped after' "$dir/log" | tail -1 | sed 's/.*: seed [0-9]*, //')
  printf 'seed %-3s %-8s %s\n' "$seed" "$verdict" "$where"
  if [ "$verdict" != ok ]; then
    failed=1
    grep -aE 'ERROR: |runtime error|stuck for|LeakSanitizer' "$dir/log" | head -20 || true
    echo "  replay: ${run[*]}"
  fi
done
exit $failed
