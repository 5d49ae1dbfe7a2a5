#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests and the driver's end-to-end scripts
# (ctest; arguments go to ctest), then the browser build's tests (scripts/test-web.sh: the
# suite's scripts under node, the page in headless Chromium, touches at a phone's size).
# The browser tests run once per checkout, not once per native build: they are left out of
# the sanitizer build (LOTTO_SANITIZE=ON), and LOTTO_WEB_TESTS=OFF leaves them out too
# (LOTTO_WEB_TESTS=ON runs them whatever the build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
build="${LOTTO_BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure -j"${LOTTO_JOBS:-$(nproc)}" "$@"
web="${LOTTO_WEB_TESTS:-}"
[ -z "$web" ] && { [ "${LOTTO_SANITIZE:-OFF}" = ON ] && web=OFF || web=ON; }
if [ "$web" = ON ]; then "$root/scripts/test-web.sh"; fi
