#!/usr/bin/env bash
# Installs what is missing, builds warning-free, and runs every test twice:
# once optimised, once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# The online service and its tests too (PostgreSQL runs only inside the tests, throwaway).
bash scripts/install-deps.sh --server
jobs=$(nproc)
# Paths relative to the clone, so that objects built in another clone on this machine are
# found in ccache.
export CCACHE_BASEDIR=$PWD
for preset in dev asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
