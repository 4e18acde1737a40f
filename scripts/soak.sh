#!/usr/bin/env bash
# Plays N autoplayer careers on the real game, each in its own process of the build under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, JOBS at a time, and prints what
# they met: cases played, steps, crashes, leaks, stuck states and other faults (0 of each but
# the cases and steps is the bar). Logs go to build/soak/<seed>.log.
#   scripts/soak.sh N [ACTIONS] [JOBS]     (ACTIONS per career, default 3000; SOAK_PRESET=release
#                                           for a quicker run without the sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."
careers=${1:?usage: scripts/soak.sh N [ACTIONS] [JOBS]}
actions=${2:-3000}
jobs=${3:-$(( $(nproc) / 3 ))}
[ "$jobs" -lt 1 ] && jobs=1
preset=${SOAK_PRESET:-asan}

echo "== soak: build ($preset)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 8 --target game_autoplay_tests >/dev/null
program="build/$preset/tests/game_autoplay_tests"
logs=build/soak
rm -rf "$logs"
mkdir -p "$logs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
play_one() {
  local seed=$1 actions=$2 program=$3 logs=$4
  PELLORIN_SOAK_SEED=$seed PELLORIN_SOAK_ACTIONS=$actions "$program" --gtest_also_run_disabled_tests \
    --gtest_filter=AutoPlay.DISABLED_SoakCareer >"$logs/$seed.log" 2>&1
  echo $? >"$logs/$seed.rc"
}
export -f play_one
echo "== soak: $careers careers of $actions actions, $jobs at a time"
seq 1 "$careers" | xargs -P "$jobs" -I{} bash -c 'play_one "$@"' _ {} "$actions" "$program" "$logs"

cases=0 ended=0 steps=0 crashes=0 leaks=0 stuck=0 faults=0 classic=0
for seed in $(seq 1 "$careers"); do
  log="$logs/$seed.log"
  rc=$(cat "$logs/$seed.rc")
  line=$(grep -m1 '^soak: seed' "$log" || true)
  if [ -n "$line" ]; then
    read -r _ _ _ _ e _ c _ k _ s _ _ _ st _ f <<<"$line"
    cases=$((cases + c)) ended=$((ended + e)) steps=$((steps + s)) classic=$((classic + k)) stuck=$((stuck + st)) faults=$((faults + f - st))
  fi
  if grep -q 'ERROR: LeakSanitizer' "$log"; then
    leaks=$((leaks + 1)); echo "soak: career $seed leaks; see $log"
  elif grep -qE 'ERROR: AddressSanitizer|runtime error:|Segmentation|Aborted' "$log" || [ -z "$line" ]; then
    crashes=$((crashes + 1)); echo "soak: career $seed crashed (exit $rc); see $log"
  elif [ "$rc" != 0 ]; then
    echo "soak: career $seed failed (exit $rc):"; grep '^  fault:' "$log" | head -n 5
  fi
done
echo "soak: $careers careers, $cases cases played ($ended to their end), $classic classic games, $steps steps," \
     "$crashes crashes, $leaks leaks, $stuck stuck, $faults other faults"
[ $crashes -eq 0 ] && [ $leaks -eq 0 ] && [ $stuck -eq 0 ] && [ $faults -eq 0 ]
