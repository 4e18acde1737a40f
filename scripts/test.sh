#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a Release build and a build under
# AddressSanitizer + UndefinedBehaviorSanitizer; then the tests of the code that runs threads (the
# loader, resources, audio, fonts) once more under ThreadSanitizer. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# run_suite PRESET [LABEL-REGEX TARGET...]: builds everything (or only the targets) and runs the
# tests (or only those whose label matches).
run_suite() {
  local preset=$1 labels=${2:-}
  shift $(( $# > 1 ? 2 : 1 ))
  echo "== $preset: configure and build"
  cmake --preset "$preset" -G Ninja >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "build/$preset" -j "$jobs" --target "$@"
  else
    cmake --build "build/$preset" -j "$jobs"
  fi
  echo "== $preset: tests"
  ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure --timeout 300 ${labels:+-L "$labels"}
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Tests never open a window or an audio device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

run_suite release
run_suite asan
run_suite tsan '^(framework_resources|framework_audio|framework_graphics|game_loader)$' \
  framework_resources_tests framework_audio_tests framework_graphics_tests game_loader_tests

# The fuzz targets for a few seconds each where clang is installed (their corpus replays ran as
# tests above).
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh 10
else
  echo "== fuzz: clang++ not installed; skipped"
fi
