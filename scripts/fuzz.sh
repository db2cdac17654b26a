#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the sanitizers, and runs each for a bounded time.
# FUZZ_SECONDS sets the time per target (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f fuzz/CMakeLists.txt ] || exit 0
seconds=${FUZZ_SECONDS:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
while read -r target; do
  [ -n "$target" ] || continue
  work=$(mktemp -d)
  mkdir "$work/corpus"
  echo "fuzz: $(basename "$target") for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1; then
    tail -n 60 "$work/log"
    echo "fuzz: $(basename "$target") failed" >&2
    exit 1
  fi
  tail -n 1 "$work/log"
  rm -rf "$work"
done < build/fuzz/fuzz_targets.txt
echo "fuzz: every target ran clean"
