#!/usr/bin/env bash
# Installs those of the Debian packages named after NAME that are missing (apt-get update
# first, and only when something is missing); NAME prefixes its messages.
# Usage: install-missing.sh NAME PACKAGE...
set -euo pipefail
name="$1"
shift

missing=()
for p in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "$name: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
echo "$name: installing ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
