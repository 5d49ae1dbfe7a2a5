#!/usr/bin/env bash
# Sets up, builds and runs every test (unit tests and the driver's end-to-end scripts).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
build="${LOTTO_BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
