#!/usr/bin/env bash
# Runs the committed .clang-tidy over every engine and game source (or the files given) and
# exits 1 on any warning. Each file is read as a build compiles it: the desktop's with the
# dev build's compile commands; the browser backend, and the files with code of their own
# for the browser, with the web build's (scripts/web-build.sh configures it) and emscripten's
# own flags. A file no build here compiles (the browser's, without a web build) is named
# and left out; QRN_TIDY_ALL=1 makes that a failure (CI). QRN_JOBS sets how many run at
# once (default: the cores, at most 6). What a file held is kept in ~/.cache/qrn-tidy
# (QRN_TIDY_CACHE) until anything it reads changes.
# Usage: bash scripts/tidy.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
# Configured afresh, so that the compile commands list the files added since.
cmake --preset dev >/dev/null
if [ -f build/web/CMakeCache.txt ]; then
    NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(git ls-files 'engine/*.cpp' 'game/*.cpp')
fi
jobs=${QRN_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}

# The files each build compiles, as paths from here.
compiled() {
    python3 -c 'import json, os, sys
for e in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(e["directory"], e["file"])))' "$1"
}
mapfile -t in_dev < <(compiled build/dev/compile_commands.json)
in_web=()
if [ -f build/web/compile_commands.json ]; then
    mapfile -t in_web < <(compiled build/web/compile_commands.json)
fi
declare -A dev_has web_has
for f in "${in_dev[@]}"; do dev_has[$f]=1; done
for f in "${in_web[@]+"${in_web[@]}"}"; do web_has[$f]=1; done

desktop=() web=() unread=()
for f in "${files[@]}"; do
    f=$(realpath --relative-to=. "$f")
    if [[ $f != engine/backend/web/* ]]; then
        if [ -n "${dev_has[$f]:-}" ]; then desktop+=("$f"); else unread+=("$f"); fi
        grep -q '__EMSCRIPTEN__' "$f" || continue
    fi
    if [ -n "${web_has[$f]:-}" ]; then web+=("$f"); else unread+=("$f (as the browser builds it)"); fi
done

# Each run writes a file of its own, so that no two runs' lines interleave.
TIDY_OUT=$(mktemp -d)
trap 'rm -rf "$TIDY_OUT"' EXIT
TIDY_EXTRA=""
# em++ adds the target, the sysroot and its defines itself; clang-tidy is told them.
[ ${#web[@]} -eq 0 ] || for a in $(em++ --cflags); do TIDY_EXTRA+=" --extra-arg=$a"; done
# What a file was found to hold is kept under a key of everything clang-tidy reads for it
# (scripts/tidy-keys.py), so that only what changed since is read again, as ccache does for
# the builds. QRN_TIDY_CACHE= (empty) reads everything.
TIDY_CACHE=${QRN_TIDY_CACHE-$HOME/.cache/qrn-tidy}
if [ -n "$TIDY_CACHE" ]; then
    mkdir -p "$TIDY_CACHE"
    find "$TIDY_CACHE" -type f -mtime +30 -delete
fi
export TIDY_OUT TIDY_EXTRA TIDY_CACHE
tidy() {
    local db=$1 key=$2 file=$3 out extra="" status=0
    out=$(mktemp -p "$TIDY_OUT")
    if [ "$key" != - ] && [ -n "$TIDY_CACHE" ] && [ -f "$TIDY_CACHE/$key" ]; then
        cp "$TIDY_CACHE/$key" "$out"
        touch "$TIDY_CACHE/$key"
        return
    fi
    [ "$db" = build/dev ] || extra=$TIDY_EXTRA
    # shellcheck disable=SC2086
    clang-tidy -p "$db" --quiet $extra "$file" >"$out" 2>/dev/null || status=$?
    if [ $status -ne 0 ]; then
        # Kept out of the cache, and a failure even without a warning (a crash).
        echo "$file:1:1: error: clang-tidy ended with status $status" >>"$out"
    elif [ "$key" != - ] && [ -n "$TIDY_CACHE" ]; then
        cp "$out" "$TIDY_CACHE/$key.$$" && mv "$TIDY_CACHE/$key.$$" "$TIDY_CACHE/$key"
    fi
}
export -f tidy
{
    for f in "${desktop[@]+"${desktop[@]}"}"; do echo "build/dev:$f"; done
    for f in "${web[@]+"${web[@]}"}"; do echo "build/web:$f"; done
} | xargs -r python3 scripts/tidy-keys.py --extra "$TIDY_EXTRA" |
    tr ' \n' '\0\0' | xargs -0 -r -P "$jobs" -n 3 bash -c 'tidy "$@"' _
# Each warning once (a header's is reported by every file that includes it).
warnings=$(cat "$TIDY_OUT"/* 2>/dev/null | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' |
    sort -u || true)
if [ ${#unread[@]} -gt 0 ]; then
    printf 'not read, no build here compiles it: %s\n' "${unread[@]}"
    [ -f build/web/compile_commands.json ] || echo "(the browser's files need bash scripts/web-build.sh)"
fi
if [ -n "$warnings" ]; then
    echo "$warnings"
    echo "$(echo "$warnings" | wc -l) clang-tidy warnings"
    exit 1
fi
[ ${#unread[@]} -eq 0 ] || [ "${QRN_TIDY_ALL:-0}" != 1 ] || exit 1
echo "clang-tidy: clean (${#desktop[@]} files as the desktop builds them, ${#web[@]} as the browser does)"
