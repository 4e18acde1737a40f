#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a Release build and a build under
# AddressSanitizer + UndefinedBehaviorSanitizer (short autoplayer careers among them), with a smoke
# test of the release game in a real window between the two; then the tests of the code that runs
# threads (the loader, resources, audio, fonts) once more under ThreadSanitizer. Exits non-zero when
# anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# run_suite PRESET: configures, builds and runs the preset's tests. The presets carry the
# generator, the options and the test filter; a pass that finds no test fails.
run_suite() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Tests never open a window or an audio device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

run_suite release
# The release game in a real window (Xvfb), once its tests have passed.
scripts/smoke.sh build/release/pellorin
run_suite asan
run_suite tsan

# The fuzz targets for a few seconds each where clang is installed (their corpus replays ran as
# tests above).
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh 10
else
  echo "== fuzz: clang++ not installed; skipped"
fi
