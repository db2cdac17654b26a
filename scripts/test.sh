#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test; a full run (no
# arguments) then builds the optimised configuration with its tests and runs them too, since what a
# test assumes of a development build only shows there.
# Extra arguments go to ctest of the sanitizer build (for example: scripts/test.sh -R Preferences).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset debug-asan -DVORRAK_WERROR=$werror >/dev/null
cmake --build --preset debug-asan -j "$(nproc)"
(
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  ctest --preset debug-asan "$@"
)
[ $# -eq 0 ] || exit 0

cmake --preset release-tests -DVORRAK_WERROR=$werror >/dev/null
cmake --build --preset release-tests -j "$(nproc)"
ctest --preset release-tests
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh
fi
