#!/usr/bin/env bash
# Plays one driver script three ways with the same seed, store, language and clock: the
# native game (build/lotto-machine), the WebAssembly build under node, and the page in
# headless Chromium. Node and the page run the same program and must agree line for line;
# the native game must only end the same way (its exit status): each build is deterministic
# for a seed on its own, but native and wasm draws part (the C libraries round float
# trigonometry differently, docs/web.md), so a script that checks behaviour passes on both
# and a trace of positions differs. Needs scripts/build.sh and scripts/web.sh --build-only
# first.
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
mkdir -p "$out" "$web/test-site/scripts"
options=(--store :memory: --seed 1 --lang en --clock "$clock")

native_status=0
"$native" --headless --script "$script" "${options[@]}" >"$out/native.out" 2>"$out/native.err" ||
  native_status=$?
echo "native: exit $native_status" >&2
status=0
node --no-experimental-fetch "$web/game/lotto-machine-web.js" --headless --script "$script" \
  "${options[@]}" >"$out/node.out" 2>"$out/node.err" || status=$?
echo "node: exit $status" >&2
node_status=$status

# The page fetches the script from the server beside it; the output is the <pre>'s text.
name="$(basename "$script")"
cp "$script" "$web/test-site/scripts/$name"
LOTTO_WEB_PORT="$port" node "$root/platform/web/serve.js" "$web/test-site" >/dev/null 2>&1 &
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
if same "$out/node.out" "$out/page.out"; then echo "node and page: the same output" >&2; else
  echo "node and page: outputs differ (diff $out/node.out $out/page.out)" >&2
  verdict=1
fi
if [ "$native_status" = "$node_status" ]; then
  echo "native and wasm: both exit $native_status" >&2
else
  echo "native and wasm end differently: native exit $native_status, wasm exit $node_status" >&2
  verdict=1
fi
# Shown, not judged: where the native run parts from the wasm one.
same "$out/native.out" "$out/node.out" || echo "native and wasm outputs differ (as expected for a trace of the draw)" >&2
exit $verdict
