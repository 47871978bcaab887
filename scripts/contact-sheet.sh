#!/usr/bin/env bash
# Contact sheets of every screen of the game, one per language, from the scenario runner:
#   bash scripts/contact-sheet.sh [--size W H] [--langs "en ko ja"] [OUT_DIR]
# Each snippet in tools/contact-sheet/screens/*.scn (in name order) is a scenario without
# its language and window size; a line "use NAME" stands for tools/contact-sheet/NAME.keys
# (pre-set stored keys), and {mid+N} or {top-N} in a step the design-unit height of the
# screen's middle or top plus or minus N (popups stand at the middle, the top bar at the
# top, whatever the window's shape). Every "screenshot FILE.png" of a snippet becomes one
# picture of the sheet, labelled with FILE. A new popup or screen is one more snippet.
# Writes OUT_DIR/LANG/*.png and OUT_DIR/sheet_LANG.png (default OUT_DIR:
# build/contact-sheet/WxH). Exits 1 if a snippet failed (an expectation, a missing picture).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
width=750 height=1334 langs="en ko ja" out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --size) width="$2" height="$3"; shift 3 ;;
    --langs) langs="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "contact-sheet: unknown option $1" >&2; exit 2 ;;
    *) out="$1"; shift ;;
  esac
done
case "$width$height" in *[!0-9]*|"") echo "contact-sheet: --size takes two whole numbers" >&2; exit 2 ;; esac
out="${out:-$root/build/contact-sheet/${width}x${height}}"
command -v montage >/dev/null || { echo "contact-sheet: needs ImageMagick (scripts/install-deps.sh)" >&2; exit 2; }
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf  # labels; ImageMagick has no default font here

sim="$root/build/dev/tools/sim/sim"
if [ ! -x "$sim" ] || [ -n "$(find "$root/game" "$root/engine" "$root/tools/sim" -newer "$sim" -name '*.[ch]*' -print -quit)" ]; then
  (cd "$root" && { [ -d build/dev ] || cmake --preset dev >/dev/null; } && cmake --build --preset dev --target sim -j 6 >/dev/null)
fi

# The visible height in design units: 750 wide, taller with the window (1334 when wider).
visible=$(( width * 1334 >= height * 750 ? 1334 : 750 * height / width ))
expand() {  # one snippet line, its {mid+N} and {top-N} worked out
  local line="$1" base value
  while [[ "$line" =~ \{(mid|top)([+-][0-9]+)?\} ]]; do
    [ "${BASH_REMATCH[1]}" = mid ] && base=$(( visible / 2 )) || base=$visible
    value=$(( base ${BASH_REMATCH[2]:-+0} ))
    line="${line/"${BASH_REMATCH[0]}"/$value}"
  done
  printf '%s\n' "$line"
}

snippets=("$root"/tools/contact-sheet/screens/*.scn)
failed=0
for lang in $langs; do
  dir="$out/$lang"
  rm -rf "$dir" && mkdir -p "$dir"
  shots=()
  for snippet in "${snippets[@]}"; do
    name="$(basename "$snippet" .scn)"
    script="$dir/$name.scn"
    { echo "lang $lang"; echo "size $width $height"
      while IFS= read -r line || [ -n "$line" ]; do
        if [[ "$line" =~ ^use\ ([A-Za-z0-9_-]+)$ ]]; then
          cat "$root/tools/contact-sheet/${BASH_REMATCH[1]}.keys"
        else
          expand "$line"
        fi
      done <"$snippet"; } >"$script"
    if ! (cd "$dir" && "$sim" "$script" >"$name.json" 2>"$name.log"); then
      echo "contact-sheet: $lang/$name failed (see $dir/$name.json)" >&2
      failed=1
    fi
    while read -r _ file; do
      [ -f "$dir/$file" ] && shots+=("$dir/$file")
    done < <(grep -E '^screenshot ' "$snippet")
  done
  montage -background '#1d1f2b' -fill '#e8e8e8' -font "$font" -pointsize 18 -label '%t' "${shots[@]}" \
    -tile 6x -geometry 375x+8+8 "$out/sheet_$lang.png"
  echo "contact-sheet: $out/sheet_$lang.png (${#shots[@]} screens)"
done
exit $failed
