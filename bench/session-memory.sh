#!/usr/bin/env bash
# The game's memory over a long session: DRAWS (default 1000) returns home and 6/45 draws in
# one headless run on a store file (tests/soak/home-and-draw.block, as the soak plays them),
# with the resident set sampled as the draws finish. Prints the RSS after a tenth of the draws
# and at the end, and the growth per draw between them (a session that levels off shows about
# 0). Uses the build in LOTTO_BUILD_DIR (default build).
#   bench/session-memory.sh [DRAWS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
draws="${1:-1000}"
build="${LOTTO_BUILD_DIR:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < draws; i++)); do sed "s/@MODE@/sel6in45/" "$root/tests/soak/home-and-draw.block"; done >"$work/session.script"
"$build/lotto-machine" --headless --script "$work/session.script" --store "$work/settings.db" \
  --seed 7 --lang en --clock 2026-12-23T10:00:00+09:00 >"$work/out" 2>/dev/null &
game=$!
first=$((draws / 10)) firstRss="" lastRss="" lastDraws=0
while kill -0 "$game" 2>/dev/null; do
  done_=$(grep -c '^gametime = ' "$work/out" 2>/dev/null || true)
  done_=${done_:-0}
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$game/status" 2>/dev/null || true)
  if [ -n "$rss" ]; then
    [ -z "$firstRss" ] && [ "$done_" -ge "$first" ] && firstRss=$rss firstDraws=$done_
    lastRss=$rss lastDraws=$done_
  fi
  sleep 0.5
done
wait "$game"
echo "last sample after $lastDraws of $draws draws"
echo "RSS after $firstDraws draws: $firstRss KB; after $lastDraws: $lastRss KB"
awk -v a="$firstRss" -v b="$lastRss" -v n=$((lastDraws - firstDraws)) \
  'BEGIN { if (n > 0) printf "growth: %.2f KB a draw\n", (b - a) / n }'
