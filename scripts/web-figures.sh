#!/usr/bin/env bash
# The page's weight and first-load figures (bench/web/load.mjs): builds the page if it is
# missing, installs bench/web's npm packages from its lock when they are missing (npm ci;
# puppeteer-core only, it downloads no browser), and prints the tables for docs/web.md.
#   scripts/web-figures.sh [--runs N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="${LOTTO_WEB_DIR:-$root/build-web}"
[ -f "$web/site/lotto-machine-page.wasm" ] || LOTTO_WEB_DIR="$web" "$root/scripts/web.sh" --build-only
if [ ! -d "$root/bench/web/node_modules/puppeteer-core" ]; then
  (cd "$root/bench/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
LOTTO_WEB_SITE="$web/site" exec node "$root/bench/web/load.mjs" "$@"
