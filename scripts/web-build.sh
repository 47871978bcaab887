#!/usr/bin/env bash
# Builds the browser version into build/web/site (the page, qrn.js, qrn.wasm, qrn.data).
#
#   bash scripts/web-build.sh            # build
#   bash scripts/web-build.sh --serve    # build, then serve it on http://127.0.0.1:8080/
#   bash scripts/web-build.sh --serve --lan   # ... on every address, for a phone nearby
#
# The first build fetches and builds its libraries (scripts/web-deps.sh); later ones on
# the same machine reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0 lan=0
for a in "$@"; do
  case $a in
    --serve) serve=1 ;;
    --lan) lan=1 ;;
    *) echo "web-build: unknown option $a (--serve, --lan)" >&2; exit 2 ;;
  esac
done
bash scripts/install-deps.sh
PKGS=(emscripten chromium dpkg-dev lame)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
export NODE_PATH=/usr/share/nodejs
# Paths relative to the clone, so that another clone's objects are found in ccache.
export CCACHE_BASEDIR=$PWD
bash scripts/web-deps.sh "$PWD/build/web-deps/prefix"
jobs=${QRN_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "web-build: build/web/site"
if [ $serve -eq 1 ]; then
  host=127.0.0.1
  [ $lan -eq 1 ] && host=0.0.0.0
  exec node web/serve.js build/web/site "$host" "${QRN_PORT:-8080}"
fi
