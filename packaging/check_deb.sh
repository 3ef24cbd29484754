#!/usr/bin/env bash
# Builds the .deb from an already built tree, checks what it holds, installs it with dpkg into a
# throw-away root (its own dpkg database; the machine's own is not touched), plays a run there
# with the installed binary, and removes it again.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

(cd "$build" && cpack --config CPackConfig.cmake -B "$root/out" >"$root/cpack.log" 2>&1) || { cat "$root/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$root"/out/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$root/contents"
for f in /usr/bin/korvane /usr/bin/korvane-server /usr/share/applications/korvane.desktop \
         /usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/korvane.png /usr/share/man/man6/korvane.6.gz \
         /usr/share/man/man8/korvane-server.8.gz /usr/lib/systemd/system/korvane-server.service; do
  grep -qx "$f" "$root/contents" || fail "$f is missing"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsqlite3 libepoxy fonts-dejavu-core libgles2; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
# Every package it depends on is a real one: this machine, which runs the game, has each of them.
for dep in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
  dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q "install ok installed" || fail "Depends names $dep, which is not installed here"
done

# The root has a dpkg database of its own and no other package, so the dependencies are forced.
mkdir -p "$root/fs/var/lib/dpkg/info" "$root/fs/var/lib/dpkg/updates"
: >"$root/fs/var/lib/dpkg/status"
dpkg --root="$root/fs" --force-depends --force-not-root -i "$deb" >"$root/dpkg.log" 2>&1 || { cat "$root/dpkg.log" >&2; fail "dpkg -i failed"; }
for size in 48 64 128 256; do
  icon="$root/fs/usr/share/icons/hicolor/${size}x$size/apps/korvane.png"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "the $size-pixel icon is not a ${size}x$size PNG"
done
# An icon of one flat colour means the robot was not drawn.
[ "$(stat -c %s "$root/fs/usr/share/icons/hicolor/256x256/apps/korvane.png")" -gt 4000 ] || fail "the icon is nearly empty"
grep -q '^Exec=korvane$' "$root/fs/usr/share/applications/korvane.desktop" || fail "desktop entry does not start korvane"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$root/fs/usr/share/applications/korvane.desktop"; fi
unit="$root/fs/usr/lib/systemd/system/korvane-server.service"
for line in DynamicUser=yes StateDirectory=korvane-server NoNewPrivileges=yes ProtectSystem=strict \
            CapabilityBoundingSet= 'ExecStart=/usr/bin/korvane-server '; do
  grep -q "^$line" "$unit" || fail "the unit lacks $line"
done
for page in man6/korvane.6.gz man8/korvane-server.8.gz; do
  zcat "$root/fs/usr/share/man/$page" | grep -q '^\.SH OPTIONS' || fail "$page has no OPTIONS"
done
grep -rqi 'secret\|password' "$unit" && fail "the unit names a secret"
if command -v systemd-analyze >/dev/null; then
  # Checked as installed, with the unpacked server in the place of /usr/bin's.
  mkdir "$root/unit"
  sed "s|/usr/bin/korvane-server|$root/fs/usr/bin/korvane-server|" "$unit" >"$root/unit/korvane-server.service"
  verify=$(systemd-analyze verify "$root/unit/korvane-server.service" 2>&1) || fail "systemd-analyze verify: $verify"
  [ -z "$verify" ] || fail "systemd-analyze verify: $verify"
  # Exposure 2.0 of 10 or lower: the hardening options are all in force.
  systemd-analyze security --offline=true --threshold=20 --no-pager "$root/unit/korvane-server.service" >"$root/security.txt" 2>&1 ||
    fail "the unit is too exposed: $(tail -1 "$root/security.txt")"
fi

"$root/fs/usr/bin/korvane" --data-dir "$root/data" --headless --frames 600 --autoplay --dump >"$root/run.json" 2>"$root/run.log" || { cat "$root/run.log" >&2; fail "the unpacked korvane failed"; }
grep -q '^{"frame":600,' "$root/run.json" || { head -c 300 "$root/run.json" >&2; fail "the run did not reach 600 frames"; }
[ -s "$root/data/prefs.sqlite" ] || fail "the run saved nothing"
"$root/fs/usr/bin/korvane-server" --help | grep -q '^Usage: korvane-server' || fail "the unpacked server does not start"
dpkg --root="$root/fs" --force-depends --force-not-root -r korvane >>"$root/dpkg.log" 2>&1 || { cat "$root/dpkg.log" >&2; fail "dpkg -r failed"; }
left=$(find "$root/fs" -type f ! -path "$root/fs/var/lib/dpkg/*")
[ -z "$left" ] || fail "removing the package left $left"
echo "package: $(basename "$deb") holds $(wc -l <"$root/contents") entries, installs, plays and removes in a throw-away root"
