#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those missing (apt-get update first).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format clang-14 libclang-rt-14-dev
  libbullet-dev libsqlite3-dev libpng-dev libfontconfig-dev
  libsdl2-dev libimgui-dev libgl-dev libegl-dev libgl1-mesa-dri
  libopengl-dev libegl-mesa0 libglx-mesa0 libfreetype-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-nanum fonts-dejavu-core xvfb xauth xdg-utils
  dpkg-dev desktop-file-utils appstream python3
)

"$(dirname "$0")/install-missing.sh" setup "${packages[@]}"
