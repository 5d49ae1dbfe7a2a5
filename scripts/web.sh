#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build-web/: installs what is missing,
# builds Bullet, SQLite, FreeType and SDL2 from Debian's own source packages with emcc (cached
# under build-web/third_party), then the headless game's script runner for node and the page
# (build-web/site: the game; build-web/test-site: the same with the test hook and the driver
# page, ?script=URL), and serves the page on
# 127.0.0.1:8080 (LOTTO_WEB_PORT). Nothing is downloaded but Debian packages and sources.
#   scripts/web.sh [--build-only]
# LOTTO_WEB_DIR chooses the build folder (default build-web beside the sources).
# The four libraries, once built, are also kept in a cache outside the checkout
# (LOTTO_WEB_CACHE, default ~/.cache/lotto-machine/web-third-party; "off" keeps none), under a
# key made of the Debian source packages' versions, emcc's version and this script: a later
# build on the same machine, from any checkout, takes them from there instead of fetching and
# building them again (SDL2's configure alone takes minutes); a fresh machine builds them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="${LOTTO_WEB_DIR:-$root/build-web}"
third="$web/third_party"
jobs="${LOTTO_WEB_JOBS:-6}"
build_only=0
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=1 ;;
    *) echo "usage: scripts/web.sh [--build-only]" >&2; exit 2 ;;
  esac
done

"$root/scripts/setup-web.sh"
# emcc runs its JavaScript tools with node; Debian's node modules (acorn) live here, and the
# node first on PATH may not be Debian's.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$third"

log() { echo "web: $*" >&2; }

# Debian's source packages through an apt configuration of our own: its own source list,
# package lists and cache, so the system's sources and lists stay as they are.
write_apt_config() {
  local apt="$third/apt"
  if [ ! -f "$apt/sources/debian-src.sources" ]; then
    mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >"$apt/sources/debian-src.sources"
  fi
  # Written every time: a third_party folder copied from another build keeps its own paths.
  cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
}

fetch_sources() {
  local need=()
  for p in "$@"; do
    compgen -G "$third/src/$p-*/" >/dev/null || need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  log "fetching Debian sources: ${need[*]}"
  local apt="$third/apt"
  [ -n "$cache_dir" ] || APT_CONFIG="$apt/apt.conf" apt-get update -qq
  mkdir -p "$third/src"
  (cd "$third/src" && APT_CONFIG="$apt/apt.conf" apt-get source -qq "${need[@]}")
}

# The cache's key: what apt-get source would fetch (the .dsc files, named by version, and
# their hashes), the compiler, and the functions that build them (defined below; a change
# elsewhere in this script keeps the key).
cache_key() {
  {
    APT_CONFIG="$third/apt/apt.conf" apt-get source --print-uris -qq "$@" | grep -F '.dsc' | sort
    emcc --version | head -1
    declare -f build_bullet build_sqlite build_cmake_library build_freetype build_sdl2
  } | sha256sum | cut -c1-16
}

cache_dir=""
libraries=(bullet sqlite freetype sdl2)
all_built() {
  local name
  for name in "${libraries[@]}"; do [ -f "$third/$name/stamp" ] || return 1; done
}

# Takes the libraries from the cache when it holds this key; what the game links is each
# library's lib/ and include/ (cmake/Web.cmake).
restore_cached() {
  local cache="${LOTTO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lotto-machine/web-third-party}"
  [ "$cache" = off ] && return 0
  APT_CONFIG="$third/apt/apt.conf" apt-get update -qq
  cache_dir="$cache/$(cache_key bullet sqlite3 freetype libsdl2)"
  [ -f "$cache_dir/complete" ] || return 0
  local name
  for name in "${libraries[@]}"; do
    [ -f "$third/$name/stamp" ] && continue
    rm -rf "$third/$name"
    mkdir -p "$third/$name"
    cp -r "$cache_dir/$name/lib" "$cache_dir/$name/include" "$cache_dir/$name/stamp" "$third/$name/"
  done
  log "took Bullet, SQLite, FreeType and SDL2 from $cache_dir"
}

# Keeps the libraries just built, written aside and moved in whole, so a run stopped halfway
# leaves no cache entry that looks complete.
keep_in_cache() {
  [ -n "$cache_dir" ] && [ ! -f "$cache_dir/complete" ] || return 0
  local part="$cache_dir.part.$$" name
  rm -rf "$part"
  for name in "${libraries[@]}"; do
    mkdir -p "$part/$name"
    cp -r "$third/$name/lib" "$third/$name/include" "$third/$name/stamp" "$part/$name/"
  done
  touch "$part/complete"
  rm -rf "$cache_dir"
  mv "$part" "$cache_dir"
  log "kept the libraries in $cache_dir"
}

source_dir() { compgen -G "$third/src/$1-*/" | head -1 | sed 's:/$::'; }

# Bullet at -O2: an -Os Bullet steps several times slower.
build_bullet() {
  local out="$third/bullet"
  [ -f "$out/stamp" ] && return 0
  local src
  src="$(source_dir bullet)"
  log "building Bullet from $src"
  mkdir -p "$out"
  emcmake cmake -S "$src" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=OFF \
    >"$out/configure.log" 2>&1 || { cat "$out/configure.log" >&2; return 1; }
  ninja -C "$out/build" -j"$jobs" BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$out/lib"
  cp "$out/build/src/BulletDynamics/libBulletDynamics.a" \
    "$out/build/src/BulletCollision/libBulletCollision.a" \
    "$out/build/src/LinearMath/libLinearMath.a" "$out/lib/"
  rm -rf "$out/include"
  cp -r "$src/src" "$out/include"
  touch "$out/stamp"
}

# Debian's SQLite source has no amalgamation: its own make target writes sqlite3.c (with tcl).
build_sqlite() {
  local out="$third/sqlite"
  [ -f "$out/stamp" ] && return 0
  local src
  src="$(source_dir sqlite3)"
  log "building SQLite from $src"
  mkdir -p "$out/amalgamation" "$out/lib" "$out/include"
  (cd "$out/amalgamation" && "$src/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$out/amalgamation/sqlite3.c" \
    -o "$out/amalgamation/sqlite3.o"
  emar rcs "$out/lib/libsqlite3.a" "$out/amalgamation/sqlite3.o"
  cp "$out/amalgamation/sqlite3.h" "$out/include/"
  touch "$out/stamp"
}

# A library whose own CMake build installs it into $third/NAME, configured with the flags
# given after the source package's name.
build_cmake_library() {
  local name="$1" package="$2"
  shift 2
  local out="$third/$name"
  [ -f "$out/stamp" ] && return 0
  local src
  src="$(source_dir "$package")"
  log "building $name from $src"
  mkdir -p "$out"
  emcmake cmake -S "$src" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out" "$@" \
    >"$out/configure.log" 2>&1 || { cat "$out/configure.log" >&2; return 1; }
  ninja -C "$out/build" -j"$jobs" install >/dev/null
  touch "$out/stamp"
}

# FreeType for the page's text, without the optional libraries it could use (emscripten's
# ports of them download).
build_freetype() {
  build_cmake_library freetype freetype -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SDL2 for the page's window, input and sound: the desktop backend's SDL code serves the
# page too (a WebGL 2 context, touches as finger events). Its configure runs a few hundred
# checks through emcc and takes minutes (about four here): the stamp keeps the result.
build_sdl2() {
  build_cmake_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_game() {
  log "building the game for WebAssembly"
  emcmake cmake -S "$root" -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLOTTO_WERROR=ON -DLOTTO_WEB_THIRD_PARTY="$third" -DLOTTO_WEB_SITE="$web/site" -DLOTTO_WEB_TEST_SITE="$web/test-site" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" >/dev/null
  ninja -C "$web/game" -j"$jobs" lotto-machine-web lotto-machine-page lotto-machine-page-test >&2
}

timed() {
  local start=$SECONDS
  "$@"
  log "$1: $((SECONDS - start)) s"
}
build_third_party() {
  timed fetch_sources bullet sqlite3 freetype libsdl2
  # SDL2's configure runs its checks one at a time for minutes: the other libraries build
  # meanwhile.
  timed build_sdl2 &
  local sdl2=$!
  timed build_bullet
  timed build_sqlite
  timed build_freetype
  wait "$sdl2"
  keep_in_cache
}
if ! all_built; then
  write_apt_config
  restore_cached
  all_built || build_third_party
fi
timed build_game
log "built $web/game/lotto-machine-web.js"
log "a script under node: node --no-experimental-fetch $web/game/lotto-machine-web.js --headless --script FILE"
[ "$build_only" = 1 ] && exit 0
# Our own server (node's http and zlib): gzip, the types a browser needs for streaming wasm
# and the manifest, nothing outside the site. The played site takes ?lang= only; the test
# site ($web/test-site) plays the driver script its address names (index.html?script=URL).
export LOTTO_WEB_PORT="${LOTTO_WEB_PORT:-8080}"
log "the test site's index.html?script=scripts/NAME plays a driver script: serve.js $web/test-site"
exec node "$root/platform/web/serve.js" "$web/site"
