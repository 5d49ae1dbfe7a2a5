#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, address and undefined-behaviour sanitizers) in
# build-fuzz and runs each for SECONDS (default 60), FUZZ_JOBS at a time (default 4), from its
# seed corpus in tests/fuzz/corpus (the grown corpus stays in build-fuzz). Fails when any
# harness finds a crash, a leak or a time-out; the input that caused it is left in build-fuzz.
# fuzz_serve is a seeded loop in node over the page's server's path resolution: the same
# 200,000 cases every run (SECONDS only cuts it short on a slow machine).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-4}"
"$root/scripts/setup.sh"
"$root/scripts/install-missing.sh" fuzz nodejs  # the page's server's loop (fuzz_serve)
build="${LOTTO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLOTTO_FUZZ=ON -DLOTTO_BENCH=OFF >/dev/null
ninja -C "$build" -j"${LOTTO_JOBS:-$(nproc)}" fuzzers >&2

harnesses=(fuzz_csv fuzz_config fuzz_clock fuzz_selector fuzz_script fuzz_history fuzz_assets
           fuzz_draw_csv fuzz_cmdline fuzz_handlers fuzz_store fuzz_serve)
run() {
  local name="$1" corpus="$build/corpus/$1" log="$build/$1.log"
  # The page's server is JavaScript: a seeded loop of its own, the same cases every run.
  if [ "$name" = fuzz_serve ]; then
    if node "$root/tests/fuzz/fuzz_serve.mjs" "$seconds" >"$log" 2>&1; then
      echo "$name: $(tail -1 "$log")"
    else
      echo "$name: FAILED, see $log" >&2
      tail -40 "$log" >&2
      return 1
    fi
    return 0
  fi
  mkdir -p "$corpus" "$build/crashes/$1"
  local args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$build/crashes/$1/")
  case "$name" in
    fuzz_script | fuzz_selector) args+=(-dict="$root/tests/fuzz/script.dict") ;;
    fuzz_draw_csv) args+=(-dict="$root/tests/fuzz/draw_csv.dict") ;;
    fuzz_cmdline) args+=(-dict="$root/tests/fuzz/cmdline.dict") ;;
  esac
  if "$build/$name" "${args[@]}" "$corpus" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${seconds} s, no fault"
  else
    echo "$name: FAILED, see $log and $build/crashes/$name" >&2
    tail -40 "$log" >&2
    return 1
  fi
}
export -f run
export build root seconds
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
