#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each on its seed corpus for SECONDS, JOBS targets at a time (default: all at once, at
# most half the cores). New inputs go to build/fuzz/corpus/<name>, findings to
# build/fuzz/findings/<name>/; a finding belongs in tests/fuzz/corpus/<name> once mended.
# Exits non-zero when a target crashes, leaks, times out or runs out of memory.
#   scripts/fuzz.sh SECONDS [JOBS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [JOBS] [TARGET...]}
shift
targets_all=(pak manifest image settings casedata casetext saveheader savefile)
jobs=${1:-}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${targets_all[@]}")
if [ -z "$jobs" ]; then
  jobs=$(( $(nproc) / 2 ))
  [ "$jobs" -lt 1 ] && jobs=1
  [ "$jobs" -gt ${#targets[@]} ] && jobs=${#targets[@]}
fi
command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed" >&2; exit 1; }

build=build/fuzz
echo "== fuzz: configure and build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DPELLORIN_FUZZ=ON -DPELLORIN_TESTS=OFF -DPELLORIN_DATA=OFF \
  -DPELLORIN_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_one() {
  local name=$1 seconds=$2 build=$3
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  # -timeout: one input may take at most 10 s; -rss_limit_mb: a reader that allocates beyond what
  # its input could need shows as a finding.
  if "$build/tests/fuzz/fuzz_$name" "$build/corpus/$name" "tests/fuzz/corpus/$name" \
       -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/findings/$name/" >"$build/findings/$name.log" 2>&1; then
    echo "fuzz: $name: $(grep -E 'stat::number_of_executed_units' "$build/findings/$name.log" | awk '{print $2}') runs, no finding"
  else
    echo "fuzz: $name FAILED; see $build/findings/$name.log" >&2
    tail -n 30 "$build/findings/$name.log" >&2
    return 1
  fi
}
export -f run_one
echo "== fuzz: ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build"
