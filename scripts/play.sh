#!/usr/bin/env bash
# Builds the optimised client and runs the game's main job on its embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
data_dir=${VORRAK_DATA:-$(mktemp -d)}
exec build/release/apps/vorrak/vorrak --simulated --frames 120 --data "$data_dir" "$@"
