#!/usr/bin/env bash
# The monkey: RUNS headless runs (default 200) of LOTTO_MONKEY_SECONDS game seconds each
# (default 180), seeds SEED, SEED+1, ... (default 1), in parallel on the machine's cores.
# Each run taps live buttons and random points at random moments and checks after every
# frame what must always hold (app/Monkey.h). Prints every breach with its seed, frame and
# last actions, then how many runs found one; exits 1 when any did. A breach replays alone
# with: build/lotto-machine monkey --seed S --seconds 180
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-200}"
seed="${2:-1}"
seconds="${LOTTO_MONKEY_SECONDS:-180}"
build="${LOTTO_BUILD_DIR:-$root/build}"
[ -x "$build/lotto-machine" ] || "$root/scripts/build.sh"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
play() { "$1" monkey --seed "$(($2 + $5))" --seconds "$3" >"$4/$5.txt" 2>&1 || true; }
export -f play
seq 0 $((runs - 1)) |
  xargs -P "$(nproc)" -I{} bash -c 'play "$@"' _ "$build/lotto-machine" "$seed" "$seconds" "$out" {}
found=0
for i in $(seq 0 $((runs - 1))); do
  if grep -q '^monkey: breach' "$out/$i.txt"; then
    cat "$out/$i.txt"
    found=$((found + 1))
  elif ! grep -q 'nothing broken' "$out/$i.txt"; then
    echo "monkey run with --seed $((seed + i)) ended without a report:"
    cat "$out/$i.txt"
    found=$((found + 1))
  fi
done
echo "monkey: $found of $runs runs (seeds $seed to $((seed + runs - 1)), $seconds game s each) found a breach"
[ "$found" -eq 0 ]
