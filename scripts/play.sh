#!/usr/bin/env bash
# Installs what is missing, builds the game in Release (build/play) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset play >/dev/null
cmake --build --preset play
exec build/play/pellorin "$@"
