#!/usr/bin/env bash
# Installs the Debian packages the browser build needs beside the desktop ones, only those
# missing (apt-get update first): the compiler to WebAssembly, node to run it, the tools that
# unpack and prepare Debian's sources of the third-party libraries, fonttools to cut the
# page's fonts down to the characters the game shows, and the headless browser that checks
# the page.
set -euo pipefail

packages=(
  emscripten nodejs chromium python3 python3-fonttools tcl dpkg-dev cmake ninja-build
)

"$(dirname "$0")/install-missing.sh" setup-web "${packages[@]}"
