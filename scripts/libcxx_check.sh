#!/usr/bin/env bash
# The nearest this machine comes to the Android NDK's compiler: every source of the game (platform/,
# game/, app/) checked by Clang against LLVM's libc++ instead of GCC's library, syntax only, with
# the normal tree's flags. Prints each file's first errors; exits 1 when there are any. Installs
# clang and libc++ when missing (as root). See docs/ANDROID.md for what it does not prove.
#
# Usage: scripts/libcxx_check.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
configure_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
missing=()
command -v clang++ >/dev/null || missing+=(clang)
dpkg-query -W -f='${Status}' libc++-dev 2>/dev/null | grep -q "install ok installed" || missing+=(libc++-dev libc++abi-dev)
if [ ${#missing[@]} -gt 0 ]; then
  [ "$(id -u)" -eq 0 ] || { echo "libcxx_check: needs ${missing[*]}: sudo apt-get install -y ${missing[*]}" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
fi
# The compile commands CMake wrote, with clang and libc++ in place of the compiler and no output.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
python3 - "$PWD" <<'PY' | xargs -0 -P "${1:-4}" -n 1 bash -c >"$errors"
import json, shlex, sys
root = sys.argv[1]
for c in json.load(open("build/compile_commands.json")):
    f = c["file"]
    if not f.startswith(tuple(f"{root}/{d}/" for d in ("platform", "game", "app"))):
        continue
    words = shlex.split(c["command"])
    while words and not words[0].startswith("-"):  # the compiler, and a launcher before it
        words.pop(0)
    args, skip = [], False
    for a in words:
        if skip or a in ("-o", "-MF", "-MT", "-MQ"):
            skip = not skip
            continue
        if a not in ("-c", "-MD", f) and not a.startswith("-fdiagnostics-color"):
            args.append(a)
    cmd = f"cd {shlex.quote(c['directory'])} && clang++ -stdlib=libc++ -fsyntax-only -w {shlex.join(args)} {shlex.quote(f)}"
    # Errors only, and the file they belong to, three at most.
    print(f"{cmd} 2>&1 | grep -m3 'error:' || true", end="\0")
PY
cat "$errors"
if [ -s "$errors" ]; then exit 1; fi
echo "libcxx_check: every source compiles against libc++"
