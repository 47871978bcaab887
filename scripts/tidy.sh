#!/usr/bin/env bash
# Runs the committed .clang-tidy over the engine and the game (or the files given), with
# the dev build's compile commands; exits 1 on any warning. Not part of CI: it takes
# minutes. Usage: bash scripts/tidy.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/dev/compile_commands.json ]; then
    cmake --preset dev >/dev/null
fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(git ls-files 'engine/*.cpp' 'game/*.cpp')
fi
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
out=$(mktemp)
trap 'rm -f "$out"' EXIT
printf '%s\0' "${files[@]}" |
    xargs -0 -r -P "$jobs" -n 4 clang-tidy -p build/dev --quiet 2>/dev/null >"$out" || true
# Each warning once (a header's is reported by every file that includes it).
warnings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$out" | sort -u || true)
if [ -n "$warnings" ]; then
    echo "$warnings"
    echo "$(echo "$warnings" | wc -l) clang-tidy warnings"
    exit 1
fi
echo "clang-tidy: clean (${#files[@]} files)"
