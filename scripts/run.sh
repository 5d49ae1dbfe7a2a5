#!/usr/bin/env bash
# Sets up, builds and runs the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
exec "${LOTTO_BUILD_DIR:-$root/build}/lotto-machine" "$@"
