#!/usr/bin/env bash
# Runs the browser build's tests: builds the page and the node program (scripts/web.sh
# --build-only, which installs what is missing), installs the tests' npm packages from
# tests/web/package-lock.json when they are missing or stale (npm ci; puppeteer-core only, it
# downloads no browser), serves the site on a free port and runs every tests/web/*.test.mjs
# with node, each on its own, LOTTO_WEB_JOBS at a time (default: the machine's cores, at most 4;
# web.sh builds with as many when it is set). A file that has not ended after
# LOTTO_WEB_FILE_SECONDS (default 600) is stopped and fails: each test bounds its own waits
# far below that, so this only keeps a hung browser from stalling the suite. Each test gets the server in LOTTO_WEB_URL, the site's folder in
# LOTTO_WEB_SITE and the build folder in LOTTO_WEB_DIR; run alone (node
# tests/web/NAME.test.mjs) a test starts a server of its own. Exits 1 when any
# test fails, after printing every test's output.
#   scripts/test-web.sh [tests/web/NAME.test.mjs ...]
# LOTTO_WEB_BUILT=1 skips the build (scripts/test.sh has just made it, as a step of its own).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="${LOTTO_WEB_DIR:-$root/build-web}"
tests="$root/tests/web"
cores="$(nproc)"
jobs="${LOTTO_WEB_JOBS:-$((cores < 4 ? cores : 4))}"
file_seconds="${LOTTO_WEB_FILE_SECONDS:-600}"
log() { echo "test-web: $*" >&2; }
start=$SECONDS

# test.sh builds the page as a step of its own and says so: configuring emcc's build again
# costs half a minute on two cores.
[ "${LOTTO_WEB_BUILT:-}" = 1 ] || LOTTO_WEB_DIR="$web" "$root/scripts/web.sh" --build-only

"$root/scripts/web-npm.sh"

files=("$@")
[ ${#files[@]} -eq 0 ] && files=("$tests"/*.test.mjs)
out="$(mktemp -d)"
node "$tests/lib/serve.mjs" "$web/test-site" >"$out/server" &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 100); do [ -s "$out/server" ] && break; sleep 0.1; done
url="$(head -1 "$out/server")"
[ -n "$url" ] || { log "the server did not start"; exit 1; }
log "serving $web/test-site on $url"
export LOTTO_WEB_URL="$url" LOTTO_WEB_SITE="$web/test-site" LOTTO_WEB_DIR="$web" LOTTO_WEB_JOBS="$jobs"

run_one() {
  local file="$1" name status=0 begin=$SECONDS
  name="$(basename "$file")"
  timeout --kill-after=10 "$file_seconds" node --test-reporter=spec "$file" >"$out/$name.log" 2>&1 ||
    status=$?
  [ "$status" = 124 ] && echo "test-web: $name did not end in $file_seconds s and was stopped" >>"$out/$name.log"
  echo "$status $((SECONDS - begin))" >"$out/$name.status"
}
for file in "${files[@]}"; do
  while [ "$(jobs -rp | grep -vc "^$server\$")" -ge "$jobs" ]; do wait -n || true; done
  run_one "$file" &
done
for pid in $(jobs -rp); do [ "$pid" = "$server" ] || wait "$pid" || true; done

failed=()
skipped=()
times=()
for file in "${files[@]}"; do
  name="$(basename "$file")"
  read -r status took <"$out/$name.status" || { status=1 took=?; }
  echo "===== $name: exit $status, $took s =====" >&2
  cat "$out/$name.log" >&2
  times+=("$(printf '%-24s exit %s, %s s' "$name" "$status" "$took")")
  [ "$status" = 0 ] || failed+=("$name")
  # A skipped test passes, but says why: repeated at the end so it is not missed.
  while IFS= read -r line; do skipped+=("$name: ${line#﹣ }"); done < <(grep '^﹣ ' "$out/$name.log" || true)
done
for line in "${times[@]}"; do log "$line"; done
for line in "${skipped[@]}"; do log "SKIPPED $line"; done
if [ ${#failed[@]} -gt 0 ]; then
  log "FAILED: ${failed[*]}"
  exit 1
fi
log "all ${#files[@]} browser test files passed in $((SECONDS - start)) s"
