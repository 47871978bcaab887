#!/usr/bin/env bash
# Installs the dev build under a scratch prefix, validates its desktop entry and
# metainfo, starts the installed copy from its desktop entry's command under Xvfb, and
# builds and checks the Debian package. Run after the dev build (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/dev
scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

cmake --build "$build" --target qrn_screenshots qrn_icons >/dev/null
cmake --install "$build" --prefix "$scratch/usr" >/dev/null
app=com.qrngames.qrn
desktop-file-validate "$scratch/usr/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$scratch/usr/share/metainfo/$app.metainfo.xml" >/dev/null
for size in 16 24 32 48 64 128 256 512; do
  test -s "$scratch/usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
done
"$scratch/usr/bin/qrn" --version

# The desktop entry's command, run as the desktop would, from another folder.
exec_line=$(sed -n 's/^Exec=//p' "$scratch/usr/share/applications/$app.desktop")
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1080x1920x24 >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
(cd / && DISPLAY=$display PATH="$scratch/usr/bin:$PATH" SDL_AUDIODRIVER=dummy \
  exec $exec_line --save "$scratch/save.sqlite" >"$scratch/game.log" 2>&1) &
game=$!
sleep 5
if ! kill -0 "$game" 2>/dev/null; then
  echo "package-check: the installed game quit by itself:" >&2
  cat "$scratch/game.log" >&2
  exit 1
fi
kill -TERM "$game"
wait "$game" || { echo "package-check: the installed game failed on quit" >&2; cat "$scratch/game.log" >&2; exit 1; }
test -s "$scratch/save.sqlite"
if grep -qi "missing\|cannot find\|not found" "$scratch/game.log"; then
  echo "package-check: the installed game missed something:" >&2
  cat "$scratch/game.log" >&2
  exit 1
fi

# The Debian package of the same install.
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/qrn_*.deb | head -n1)
dpkg-deb --info "$deb" >"$scratch/info"
dpkg-deb --contents "$deb" >"$scratch/contents"
grep -q "Depends:.*libsdl2" "$scratch/info"
grep -q "usr/bin/qrn$" "$scratch/contents"
grep -q "usr/share/qrn/assets/font/qrnfont.fnt" "$scratch/contents"
if command -v lintian >/dev/null; then
  # Tags a locally built game package cannot avoid: no Debian changelog of an upload, no manual page for a game started from the desktop; the
  # program lives in bin/ (not games/) so that a per-user prefix puts it on PATH.
  lintian --fail-on error --suppress-tags \
    no-changelog,no-manual-page,maintainer-address-malformed,bad-distribution-in-changes-file,description-synopsis-starts-with-article,package-section-games-but-contains-no-game \
    "$deb" || { echo "package-check: lintian found errors in $deb" >&2; exit 1; }
fi
echo "package-check: installed, started and packaged ($(basename "$deb"))"
