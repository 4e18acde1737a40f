#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a Release build and a build under
# AddressSanitizer + UndefinedBehaviorSanitizer. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

run_suite() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" -G Ninja >/dev/null
  cmake --build "build/$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure --timeout 300
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Tests never open a window or an audio device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run_suite release
run_suite asan
