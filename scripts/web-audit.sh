#!/usr/bin/env bash
# The page's outside audit, a benchmark (not a test): builds the page if it is missing,
# installs Lighthouse from bench/web/audit/package-lock.json (npm ci, when missing or stale; it
# downloads no browser), and runs it against Debian's chromium as a phone on the played site,
# writing the scores into docs/web.md (bench/web/audit/audit.mjs).
#   scripts/web-audit.sh [--runs N] [--no-docs]
# LOTTO_AUDIT_CORES=LIST runs the audit, browser and server on those cores only (taskset):
# Lighthouse's simulated timings scale what it saw, so cores of their own give steadier figures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="${LOTTO_WEB_DIR:-$root/build-web}"
audit="$root/bench/web/audit"
[ -f "$web/site/lotto-machine-page.wasm" ] || LOTTO_WEB_DIR="$web" "$root/scripts/web.sh" --build-only
lock_hash="$(sha256sum "$audit/package-lock.json" | cut -d' ' -f1)"
if [ "$(cat "$audit/node_modules/.lotto-lock-hash" 2>/dev/null)" != "$lock_hash" ]; then
  echo "web-audit: installing Lighthouse from bench/web/audit/package-lock.json" >&2
  (cd "$audit" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock_hash" >"$audit/node_modules/.lotto-lock-hash"
fi
pin=()
[ -n "${LOTTO_AUDIT_CORES:-}" ] && pin=(taskset -c "$LOTTO_AUDIT_CORES")
LOTTO_WEB_DIR="$web" exec "${pin[@]}" node "$audit/audit.mjs" "$@"
