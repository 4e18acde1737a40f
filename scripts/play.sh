#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release -G Ninja -DPELLORIN_TESTS=OFF -DPELLORIN_BENCH=OFF >/dev/null
cmake --build build/release --target pellorin data_pak
exec build/release/pellorin "$@"
