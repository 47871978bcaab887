#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tools and its tests need (the game's online
# play among them: cpp-httplib, OpenSSL, nlohmann-json); with --server also those of the
# online service's own tests (libpqxx, PostgreSQL 15 for throwaway test clusters). Safe to
# run again: apt-get only adds what is missing.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config ccache git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libsqlite3-dev libfreetype-dev libfontconfig-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The game's online play: HTTP(S) to the service, its answers in JSON.
  libcpp-httplib-dev libssl-dev nlohmann-json3-dev
  # bench/window_frame measures SDL's own testsprite2 beside the game.
  libsdl2-tests
  # Every font the game relies on: Noto CJK draws Korean and Japanese labels, DejaVu the
  # Latin text, the efont bitmaps the Korean and Japanese in generated pictures, Unifont
  # the help captions. Others (fonts-liberation) may be there too: labels pick fallbacks
  # by the glyphs fonts have.
  fonts-noto-cjk fonts-dejavu-core xfonts-efont-unicode xfonts-efont-unicode-ib fonts-unifont
  # The desktop's message boxes draw with X core fonts: without these their text is garbled.
  xfonts-base
  lame sox
  xvfb xdotool imagemagick
  # The test that the game sends nothing while online play is off watches it with strace.
  strace
  clang-format clang-tidy
  desktop-file-utils appstream lintian
)
if [ "${1:-}" = --server ]; then
  PKGS+=(libpqxx-dev postgresql-15 curl)
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
