#!/usr/bin/env bash
# Installs the browser tests' and benchmarks' npm packages (tests/web/package-lock.json:
# puppeteer-core only, which downloads no browser) when they are missing or stale. npm ci
# gives exactly the locked packages; the lock's hash kept in node_modules says they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tests="$root/tests/web"
lock_hash="$(sha256sum "$tests/package-lock.json" | cut -d' ' -f1)"
if [ "$(cat "$tests/node_modules/.lotto-lock-hash" 2>/dev/null)" != "$lock_hash" ]; then
  echo "web-npm: installing the npm packages of tests/web" >&2
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock_hash" >"$tests/node_modules/.lotto-lock-hash"
fi
