#!/usr/bin/env bash
# Builds the leaderboard's libFuzzer target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for RUNS executions (default 10 million) on all the
# seed forms in fuzz/seeds. Installs clang and its fuzzer runtime when missing (as root).
#
# Usage: fuzz/run.sh [RUNS] [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
runs=${1:-10000000}
jobs=${2:-1}
clang=$(command -v clang++ || true)
runtime=$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null | head -1 || true)
if [ -z "$clang" ] || [ -z "$runtime" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "fuzz: needs clang and its fuzzer runtime: sudo apt-get install -y clang libclang-rt-dev" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q clang libclang-rt-dev >&2
  clang=$(command -v clang++)
fi
out=$root/build-fuzz
mkdir -p "$out/corpus"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root" -I/usr/include/postgresql -DBOOST_BEAST_USE_STD_STRING_VIEW)
"$clang" "${flags[@]}" "$here/leaderboard_fuzz.cpp" "$root"/server/{AccountRules,Form,Leaderboard,SecretHash,SqliteStorage}.cpp \
  -o "$out/leaderboard_fuzz" -lsqlite3 -lfmt -lcrypto
cp -n "$here"/seeds/* "$out/corpus/" 2>/dev/null || true
cd "$out"
ASAN_OPTIONS=detect_leaks=1 ./leaderboard_fuzz -runs="$runs" -jobs="$jobs" -workers="$jobs" -max_len=12000 \
  -print_final_stats=1 corpus
