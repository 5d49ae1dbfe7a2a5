#!/usr/bin/env bash
# The browser's figures beside the native ones: the game's physics step (whole draws of the
# real machine, 45 and 90 balls) natively, under node and in headless Chromium, in one run,
# printed as a table of µs per step and the ratios; then the played page's frame in Chromium
# at device scales 1, 2 and 3, on the idle main screen and with 90 balls in a draw, the game's
# part and the drawing's (docs/web.md, Figures). Benchmarks, not
# tests: their figures depend on the machine and its load.
#   scripts/web-bench.sh [--rounds N] [--draws N]   (the physics step's: default 3 rounds of
#                                                    5 draws a mode)
# Needs scripts/build.sh and scripts/web.sh --build-only first; builds the two benchmark
# programs (build/bench_physics_step, build-web/game/bench/bench-physics-step.js); the browser
# is Debian's chromium, driven by the browser tests' puppeteer-core (scripts/web-npm.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LOTTO_BUILD_DIR:-$root/build}"
web="${LOTTO_WEB_DIR:-$root/build-web}"
jobs="${LOTTO_WEB_JOBS:-6}"
for dir in "$build" "$web/game"; do
  [ -f "$dir/build.ninja" ] ||
    { echo "no build in $dir: run scripts/build.sh and scripts/web.sh --build-only" >&2; exit 1; }
done
export NODE_PATH=/usr/share/nodejs  # emcc's tools need Debian's node modules
ninja -C "$build" -j"$jobs" bench_physics_step >&2
ninja -C "$web/game" -j"$jobs" bench-physics-step lotto-machine-page lotto-machine-page-test >&2
"$root/scripts/web-npm.sh"
unset NODE_PATH  # puppeteer-core from tests/web/node_modules, not Debian's modules
node "$root/bench/web/physics-step.mjs" "$build/bench_physics_step" "$web/game/bench" "$@"
echo
# The played page's frame at device scales 1, 2 and 3, on the idle main screen and in a draw;
# the picture shows the draw it measured at scale 3.
for scale in 1 2 3; do
  node "$root/bench/web/page-frame.mjs" "$web/test-site" --scale "$scale" --screen main
  echo
done
for scale in 1 2; do
  node "$root/bench/web/page-frame.mjs" "$web/test-site" --scale "$scale"
  echo
done
node "$root/bench/web/page-frame.mjs" "$web/test-site" --picture "$web/game/bench/page-frame.png"
