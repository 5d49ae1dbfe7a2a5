#!/usr/bin/env bash
# Plays one driver script three ways with the same seed, store, language and clock: the
# native game (build/lotto-machine), the WebAssembly build under node, and the page in
# headless Chromium; then says whether their outputs agree. Needs scripts/build.sh and
# scripts/web.sh --build-only first.
#   scripts/web-compare.sh [SCRIPT]   (default tests/web/draw-6in45.trace)
# The outputs are left in build-web/compare/{native,node,page}.out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="${LOTTO_WEB_DIR:-$root/build-web}"
native="${LOTTO_BUILD_DIR:-$root/build}/lotto-machine"
script="${1:-$root/tests/web/draw-6in45.trace}"
port="${LOTTO_WEB_PORT:-8765}"
clock="2026-12-23T10:00:00+09:00"
out="$web/compare"
mkdir -p "$out" "$web/site/scripts"
options=(--store :memory: --seed 1 --lang en --clock "$clock")

status=0
"$native" --headless --script "$script" "${options[@]}" >"$out/native.out" 2>"$out/native.err" ||
  status=$?
echo "native: exit $status" >&2
status=0
node --no-experimental-fetch "$web/game/lotto-machine-web.js" --headless --script "$script" \
  "${options[@]}" >"$out/node.out" 2>"$out/node.err" || status=$?
echo "node: exit $status" >&2
node_status=$status

# The page fetches the script from the server beside it; the output is the <pre>'s text.
name="$(basename "$script")"
cp "$script" "$web/site/scripts/$name"
LOTTO_WEB_PORT="$port" node "$root/platform/web/serve.js" "$web/site" >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
sleep 1
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
url="http://127.0.0.1:$port/index.html?script=scripts/$name&store=:memory:&seed=1&lang=en&clock=${clock/+/%2B}"
chromium --headless=new "${sandbox[@]}" --use-angle=swiftshader --enable-unsafe-swiftshader \
  --virtual-time-budget=300000 --dump-dom "$url" >"$out/page.html" 2>"$out/page.err"
title="$(python3 - "$out/page.html" "$out/page.out" <<'PY'
import html, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
title = re.search(r"<title>(.*?)</title>", page, re.S)
pre = re.search(r'<pre id="driver-output">(.*?)</pre>', page, re.S)
open(sys.argv[2], "w", encoding="utf-8").write(html.unescape(pre.group(1)) if pre else "")
print(title.group(1) if title else "no title")
PY
)"
echo "page: $title" >&2

# The log's first line names the assets' folder, which differs by design.
same() { diff <(grep -v '^log = assets: ' "$1") <(grep -v '^log = assets: ' "$2") >/dev/null; }
verdict=0
# A page that never finished shows no output either: its title must say how it ended.
if [ "$title" != "driver: exit $node_status" ]; then
  echo "the page did not end as node did (exit $node_status): $out/page.err" >&2
  verdict=1
fi
for pair in "native node" "node page"; do
  set -- $pair
  if same "$out/$1.out" "$out/$2.out"; then echo "$1 and $2: the same output" >&2; else
    echo "$1 and $2: outputs differ (diff $out/$1.out $out/$2.out)" >&2
    verdict=1
  fi
done
exit $verdict
