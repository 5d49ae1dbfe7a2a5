#!/usr/bin/env bash
# Sets up what building and playing the game needs (scripts/setup.sh play), builds the game
# and runs it; arguments go to the game. A new build folder is a player's build: no tests or
# benchmarks, warnings shown but not errors (as a packager builds). A folder scripts/test.sh
# configured is built as it is. LOTTO_BUILD_DIR (default build) and LOTTO_JOBS (default
# nproc) choose the folder and the parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" play
build="${LOTTO_BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOTTO_TESTS=OFF \
    -DLOTTO_BENCH=OFF >/dev/null
fi
ninja -C "$build" -j"${LOTTO_JOBS:-$(nproc)}" lotto-machine >&2
exec "$build/lotto-machine" "$@"
