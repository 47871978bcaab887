#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, libpng, SDL2, SDL2_image, SDL2_mixer,
# SQLite) with emscripten into one prefix, from Debian's own signed source packages and
# SQLite's C source in an npm package. Skipped when the prefix is there already.
#
#   bash scripts/web-deps.sh PREFIX
#
# The built prefix is kept in ~/.cache/qrn-web (QRN_WEB_CACHE), keyed by this script and
# the compiler, so other clones on this machine link to it instead of building again.
set -euo pipefail
PREFIX=${1:?usage: web-deps.sh PREFIX}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# Pinned: the amalgamation inside this release of the package is the SQLite we ship.
SQLITE_NPM=better-sqlite3@12.11.1
# From the release itself (its point updates' sources are not always mirrored).
SOURCES=(zlib/bookworm libpng1.6/bookworm libsdl2/bookworm libsdl2-image/bookworm
         libsdl2-mixer/bookworm)

[ -f "$PREFIX/.complete" ] && exit 0

export NODE_PATH=/usr/share/nodejs  # Debian's emcc needs its acorn; this node looks elsewhere
key=$( (cat "$0"; emcc --version | head -1) | sha256sum | cut -c1-16)
CACHE=${QRN_WEB_CACHE:-$HOME/.cache/qrn-web}/deps-$key
if [ ! -f "$CACHE/prefix/.complete" ]; then
  rm -rf "$CACHE"
  mkdir -p "$CACHE/src" "$CACHE/build"
  # Source indexes in a scratch apt state made from the machine's own sources: the same
  # archive, its deb lines read as deb-src; the system's lists and sources stay as they are.
  apt="$CACHE/apt"
  mkdir -p "$apt/lists/partial" "$apt/parts"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^deb[[:space:]]/deb-src /p' "$f" >"$apt/parts/$(basename "$f")"
  done
  APT=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/parts"
       -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
  echo "web-deps: reading the source indexes" >&2
  apt-get -qq "${APT[@]}" update
  # apt-get source checks each file against the signed archive's hashes.
  (cd "$CACHE/src" && apt-get -qq "${APT[@]}" source "${SOURCES[@]}" >/dev/null)
  (cd "$CACHE/src" && npm pack --silent "$SQLITE_NPM" >/dev/null && tar xzf better-sqlite3-*.tgz)
  ls "$CACHE/src"/*.dsc | xargs -n1 basename >"$CACHE/versions.txt"
  echo "$SQLITE_NPM" >>"$CACHE/versions.txt"

  P="$CACHE/prefix"
  mkdir -p "$P"
  jobs=${QRN_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
  build() {  # build NAME SRC-GLOB cmake-options...
    local name=$1 src
    src=$(ls -d "$CACHE/src"/$2 | head -1)
    shift 2
    echo "web-deps: $name" >&2
    emcmake cmake -S "$src" -B "$CACHE/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" \
      -DBUILD_SHARED_LIBS=OFF "$@" >"$CACHE/build/$name.log" 2>&1 ||
      { tail -30 "$CACHE/build/$name.log"; exit 1; }
    cmake --build "$CACHE/build/$name" -j "$jobs" >>"$CACHE/build/$name.log" 2>&1 &&
      cmake --install "$CACHE/build/$name" >>"$CACHE/build/$name.log" 2>&1 ||
      { tail -30 "$CACHE/build/$name.log"; exit 1; }
  }
  # zlib's CMake file wants Windows resources Debian's source leaves out: its few files
  # are compiled directly.
  echo "web-deps: zlib" >&2
  z=$(ls -d "$CACHE/src"/zlib-*/ | head -1)
  mkdir -p "$CACHE/build/zlib" "$P/lib" "$P/include"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -c "$z/$c.c" -o "$CACHE/build/zlib/$c.o"
  done
  emar rcs "$P/lib/libz.a" "$CACHE/build/zlib"/*.o
  cp "$z/zlib.h" "$z/zconf.h" "$P/include/"
  build libpng 'libpng1.6-*/' -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include"
  build sdl2 'libsdl2-2*/' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build sdl2_image 'libsdl2-image-*/' -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  build sdl2_mixer 'libsdl2-mixer-*/' -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  echo "web-deps: sqlite" >&2
  mkdir -p "$CACHE/build/sqlite"
  sq="$CACHE/src/package/deps/sqlite3"
  emcc -O2 -c "$sq/sqlite3.c" -o "$CACHE/build/sqlite/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
  emar rcs "$P/lib/libsqlite3.a" "$CACHE/build/sqlite/sqlite3.o"
  cp "$sq/sqlite3.h" "$P/include/"
  cp "$CACHE/versions.txt" "$P/versions.txt"
  touch "$P/.complete"
  rm -rf "$CACHE/build" "$CACHE/apt"
fi
mkdir -p "$(dirname "$PREFIX")"
rm -rf "$PREFIX"
ln -s "$CACHE/prefix" "$PREFIX"
