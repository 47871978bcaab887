#!/usr/bin/env bash
# Builds qrn-server and serves the online service on this machine, with one SQLite file
# (build/server/service.sqlite) and the browser build from the same address when it has
# been built (bash scripts/web-build.sh).
#
#   bash scripts/server.sh                            # http://127.0.0.1:8787/
#   bash scripts/server.sh --database postgresql://qrn@127.0.0.1:5432/qrn
#   bash scripts/server.sh --listen 0.0.0.0:8787      # a LAN party (behind a TLS proxy
#                                                     # anywhere else)
# Any qrn-server option may follow (build/dev/server/qrn-server --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --server
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target qrn-server
mkdir -p build/server
args=(--database "sqlite:build/server/service.sqlite")
for a in "$@"; do [ "$a" = --database ] && args=(); done
[ -d build/web/site ] && args+=(--static build/web/site)
exec build/dev/server/qrn-server "${args[@]}" "$@"
