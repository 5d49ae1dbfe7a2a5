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
  dpkg-dev desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
echo "setup: installing ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
