#!/usr/bin/env bash
# The long form of the suite's kill test: KILLS (default 1000) kills of the game at random
# moments while it adds points, saves sets and clears the list on one store; after each, the
# store must hold every acknowledged point and whole lists.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
build="${LOTTO_BUILD_DIR:-$root/build}"
LOTTO_KILLS="${1:-1000}" "$build/lotto_tests" \
  --gtest_filter='StoreSharing.KillsDuringSavesLeaveEveryAcknowledgedValueAndWholeLists'
