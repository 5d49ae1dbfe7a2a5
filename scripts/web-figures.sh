#!/usr/bin/env bash
# The page's weight and first-load figures (bench/web/load.mjs): builds the page if it is
# missing, installs the browser tests' npm packages when they are missing (scripts/web-npm.sh:
# puppeteer-core only, it downloads no browser), and prints the tables for docs/web.md.
#   scripts/web-figures.sh [--runs N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="${LOTTO_WEB_DIR:-$root/build-web}"
[ -f "$web/site/lotto-machine-page.wasm" ] || LOTTO_WEB_DIR="$web" "$root/scripts/web.sh" --build-only
"$root/scripts/web-npm.sh"
LOTTO_WEB_SITE="$web/site" exec node "$root/bench/web/load.mjs" "$@"
