#!/usr/bin/env bash
# Configures and builds the game, with warnings as errors. LOTTO_BUILD_DIR (default build)
# and LOTTO_SANITIZE=ON (address and undefined-behaviour sanitizers) choose the build;
# LOTTO_BENCH=OFF leaves the benchmarks out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="${LOTTO_BUILD_DIR:-$root/build}"
sanitize="${LOTTO_SANITIZE:-OFF}"
type=RelWithDebInfo
[ "$sanitize" = ON ] && type=Debug
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DLOTTO_SANITIZE="$sanitize" \
  -DLOTTO_BENCH="${LOTTO_BENCH:-ON}" \
  -DLOTTO_WERROR=ON >/dev/null
ninja -C "$build" -j"$(nproc)" >&2
