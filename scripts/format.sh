#!/usr/bin/env bash
# Formats every C++ file with the committed .clang-format; --check only reports drift
# (exit 1), as CI runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
[ "${1:-}" = "--check" ] && mode=(--dry-run --Werror)
git ls-files -z '*.cpp' '*.h' | xargs -0 -r -P "$(nproc)" -n 20 clang-format "${mode[@]}"
