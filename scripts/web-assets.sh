#!/usr/bin/env bash
# The assets as the page ships them: the same files under the same names (but the
# page's own icons, web/, which lie beside the page), the sound
# effects re-encoded as MP3 (a tenth of the size of the WAVs; SDL_mixer tells the format
# by its content, not its name).
#
#   bash scripts/web-assets.sh ASSETS OUT
set -euo pipefail
SRC=${1:?usage: web-assets.sh ASSETS OUT}
OUT=${2:?usage: web-assets.sh ASSETS OUT}
command -v lame >/dev/null || { echo "web-assets: lame is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
rm -rf "$OUT"
mkdir -p "$OUT"
cp -a "$SRC/." "$OUT/"
find "$OUT" \( -name MANIFEST.md -o -name '*.wav' \) -delete
rm -rf "$OUT/web"  # the page's icons, beside the page rather than in the package
(cd "$SRC" && find . -type f -name '*.wav' -print0) | while IFS= read -r -d '' f; do
  mkdir -p "$OUT/$(dirname "$f")"
  lame --silent --preset voice -V 6 "$SRC/$f" "$OUT/$f.mp3"
  mv "$OUT/$f.mp3" "$OUT/$f"
done
# The help captions' pixel font: the glyphs of Unifont the game's texts can use, drawn as
# the desktop draws them (web/tools/caption-glyphs.cpp), for the page has no such font.
root=$(cd "$SRC/.." && pwd)
tool="$OUT.caption-glyphs"
# shellcheck disable=SC2046
c++ -std=c++17 -O1 "$root/web/tools/caption-glyphs.cpp" $(pkg-config --cflags --libs SDL2_ttf sdl2) -o "$tool"
font=$(fc-match -f '%{file}' 'Unifont\-JP')
case $font in
  *unifont_jp*) ;;
  *) echo "web-assets: Unifont-JP is missing (fonts-unifont; bash scripts/install-deps.sh)" >&2; exit 1 ;;
esac
mkdir -p "$OUT/font"
find "$root/game" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 "$tool" "$font" "$OUT/font/captions.glyphs"
rm -f "$tool"
touch "$OUT/.done"
