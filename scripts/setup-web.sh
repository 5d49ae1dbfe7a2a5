#!/usr/bin/env bash
# Installs the Debian packages the browser build needs beside the desktop ones, only those
# missing (apt-get update first): the compiler to WebAssembly, node to run it, the tools that
# unpack and prepare Debian's sources of the third-party libraries, fonttools to cut the
# page's fonts down to the characters the game shows, and the headless browser that checks
# the page, driven by the tests through npm's puppeteer-core.
set -euo pipefail

packages=(
  emscripten nodejs chromium python3 python3-fonttools tcl dpkg-dev cmake ninja-build
)
# npm installs the browser tests' puppeteer-core. Debian ships it apart from nodejs; a nodejs
# from elsewhere may bring its own (and conflict with Debian's package).
command -v npm >/dev/null || packages+=(npm)

"$(dirname "$0")/install-missing.sh" setup-web "${packages[@]}"
