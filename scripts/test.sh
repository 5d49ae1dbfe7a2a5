#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests and the driver's end-to-end scripts
# (ctest; arguments go to ctest), then the browser build's tests (scripts/test-web.sh: the
# suite's scripts under node, the page in headless Chromium, touches at a phone's size).
# The browser tests run once per checkout, not once per native build: they are left out of
# the sanitizer build (LOTTO_SANITIZE=ON), and LOTTO_WEB_TESTS=OFF leaves them out too
# (LOTTO_WEB_TESTS=ON runs them whatever the build). At its end, also when a step fails, it
# prints one line per step with its time, so a slow or stuck step shows where it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LOTTO_BUILD_DIR:-$root/build}"
web="${LOTTO_WEB_TESTS:-}"
[ -z "$web" ] && { [ "${LOTTO_SANITIZE:-OFF}" = ON ] && web=OFF || web=ON; }

steps=()
step() {
  local name="$1" begin=$SECONDS status=0
  shift
  "$@" || status=$?
  steps+=("$(printf '%-34s %s, %4d s' "$name" "$([ $status = 0 ] && echo passed || echo "FAILED ($status)")" $((SECONDS - begin)))")
  return $status
}
summary() {
  local line
  echo "test: steps of $(basename "$build")$([ "$web" = ON ] && echo ' and the browser build'):" >&2
  for line in "${steps[@]}"; do echo "test:   $line" >&2; done
}
trap summary EXIT

step "set-up and native build" "$root/scripts/build.sh"
step "native tests (ctest)" ctest --test-dir "$build" --output-on-failure -j"${LOTTO_JOBS:-$(nproc)}" "$@"
if [ "$web" = ON ]; then
  step "browser build" "$root/scripts/web.sh" --build-only
  step "browser tests" env LOTTO_WEB_BUILT=1 "$root/scripts/test-web.sh"
fi
