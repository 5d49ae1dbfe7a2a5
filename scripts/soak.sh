#!/usr/bin/env bash
# A long session per mode of assets/scene/modes.cfg under the address and undefined-behaviour
# sanitizers: DRAWS (default 300) returns home and draws in one run of the game, each mode in its
# own process side by side.
# Reports per mode the draws finished, the time and the peak memory; fails on any sanitizer
# report, a draw that does not finish or a failed check of the session.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
draws="${1:-300}"
build="${LOTTO_BUILD_DIR:-$root/build-asan}"
LOTTO_BUILD_DIR="$build" LOTTO_SANITIZE=ON "$root/scripts/build.sh"
work="$build/soak"
mkdir -p "$work"
block="$root/tests/soak/home-and-draw.block"

soak() {
  local mode="$1" script="$work/$1.script" out="$work/$1.out" err="$work/$1.err"
  : >"$script"
  for ((i = 0; i < draws; i++)); do sed "s/@MODE@/$mode/" "$block" >>"$script"; done
  local start=$SECONDS status=0
  /usr/bin/time -f "%M" -o "$work/$mode.rss" "$build/lotto-machine" --headless --script "$script" \
    --store :memory: --seed 7 --lang en --clock 2026-12-23T10:00:00+09:00 >"$out" 2>"$err" ||
    status=$?
  local finished peak
  finished=$(grep -c '^gametime = ' "$out" || true)
  peak=$(tail -1 "$work/$mode.rss")
  echo "$mode: $finished of $draws draws in $((SECONDS - start)) s, peak memory $((peak / 1024)) MB, exit $status"
  if [ "$status" -ne 0 ] || [ "$finished" -ne "$draws" ]; then
    grep -v '^\[info\]' "$err" | tail -30 >&2
    tail -3 "$out" >&2
    return 1
  fi
}

# The modes are the sections of the mode table.
modes=$(sed -n 's/^\[\([^]]*\)\].*/\1/p' "$root/assets/scene/modes.cfg")
[ -n "$modes" ] || { echo "soak: assets/scene/modes.cfg names no mode" >&2; exit 1; }
failed=0
for mode in $modes; do soak "$mode" & done
for job in $(jobs -p); do wait "$job" || failed=1; done
exit "$failed"
