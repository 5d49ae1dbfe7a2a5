#!/usr/bin/env bash
# Installs the Debian packages the browser build needs beside the desktop ones, only those
# missing (apt-get update first): the compiler to WebAssembly, node to run it, the tools that
# unpack and prepare Debian's sources of the third-party libraries, and the headless browser
# that checks the page.
set -euo pipefail

packages=(
  emscripten nodejs chromium python3 tcl dpkg-dev cmake ninja-build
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
    echo "setup-web: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
echo "setup-web: installing ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
