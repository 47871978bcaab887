#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
if [ -x build/dev/game/qrn ]; then
  exec build/dev/game/qrn "$@"
else
  exec build/dev/tools/engine-demo/engine-demo "$@"
fi
