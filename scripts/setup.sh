#!/usr/bin/env bash
# Installs the Debian packages the build needs, when some are missing, then configures and
# builds. Sourced by ./test and ./play.
set -euo pipefail
root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

missing=()
while read -r pkg; do
  [ -z "$pkg" ] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$root_dir/scripts/packages.txt"

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "korvane: missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "korvane: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >&2
  apt-get install -y -q "${missing[@]}" >&2
fi

jobs=$(nproc 2>/dev/null || echo 2)

# configure_tree DIR [cmake options...]: configure once; cmake's own warnings and errors still show.
configure_tree() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root_dir" -B "$dir" -G Ninja --log-level=WARNING "$@" >&2
  fi
}

# build_tree DIR [cmake options...]: configure once, then build everything with all cores.
build_tree() {
  configure_tree "$@"
  ninja -C "$1" -j "$jobs" >&2
}
