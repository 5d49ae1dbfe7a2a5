#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those missing (apt-get update first).
# `setup.sh play` installs what building and playing the game needs; `setup.sh` adds the
# developer's tools: the tests, benchmarks, fuzzing, formatting and the install check.
set -euo pipefail

play=(
  cmake ninja-build g++ pkg-config
  libbullet-dev libsqlite3-dev libpng-dev libfontconfig-dev libfreetype-dev
  libsdl2-dev libgl-dev libegl-dev libopengl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  fonts-nanum fonts-dejavu-core xdg-utils
)
develop=(
  clang-format clang-14 libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils python3
  dpkg-dev desktop-file-utils appstream lintian
)

case "${1:-all}" in
  play) packages=("${play[@]}") ;;
  all) packages=("${play[@]}" "${develop[@]}") ;;
  *) echo "usage: setup.sh [play|all]" >&2; exit 2 ;;
esac
"$(dirname "$0")/install-missing.sh" setup "${packages[@]}"
