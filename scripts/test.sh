#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
# Extra arguments go to ctest (for example: scripts/test.sh -R Preferences).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset debug-asan -DVORRAK_WERROR=$werror >/dev/null
cmake --build --preset debug-asan -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --preset debug-asan "$@"
if [ $# -eq 0 ] && [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh
fi
