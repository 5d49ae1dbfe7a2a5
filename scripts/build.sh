#!/usr/bin/env bash
# Sets up the developer's tools, configures and builds the game with its tests and benchmarks,
# with warnings as errors. LOTTO_BUILD_DIR (default build) and LOTTO_SANITIZE=ON (address and
# undefined-behaviour sanitizers) choose the build, LOTTO_JOBS (default nproc) its parallel
# jobs; LOTTO_BENCH=OFF leaves the benchmarks out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="${LOTTO_BUILD_DIR:-$root/build}"
sanitize="${LOTTO_SANITIZE:-OFF}"
type=RelWithDebInfo
[ "$sanitize" = ON ] && type=Debug
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DLOTTO_SANITIZE="$sanitize" \
  -DLOTTO_WERROR=ON -DLOTTO_TESTS=ON -DLOTTO_BENCH="${LOTTO_BENCH:-ON}" >/dev/null
ninja -C "$build" -j"${LOTTO_JOBS:-$(nproc)}" >&2
