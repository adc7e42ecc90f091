#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for SECONDS
# (default 60) on its seed corpus. New inputs go to build-fuzz/corpus/<target>
# (the committed seeds stay as they are); a crash, hang or leak is written to
# build-fuzz/artifacts/ and makes the script fail.
#   scripts/run-fuzzers.sh [SECONDS] [TARGET...]
# FUZZ_JOBS=N runs N at once; FUZZ_MAX_LEN sets the longest input (16384).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=build-fuzz
jobs=${FUZZ_JOBS:-1}

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

mkdir -p "$build/artifacts" "$build/logs" "$build/tmp"
# The targets' temporary files stay inside the build folder, even after a crash.
export TMPDIR="$PWD/$build/tmp"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
  local target=$1
  mkdir -p "$build/corpus/$target"
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${FUZZ_MAX_LEN:-16384}" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1
}

failed=()
running=0
pids=()
names=()
for target in "${targets[@]}"; do
  [ -x "$build/$target" ] || { echo "no such fuzz target: $target" >&2; exit 2; }
  echo "fuzzing $target for ${seconds}s"
  run_one "$target" &
  pids+=($!)
  names+=("$target")
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait "${pids[0]}" || failed+=("${names[0]}")
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
    running=$((running - 1))
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed+=("${names[$i]}")
done

for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || true)
  printf '  %-20s %s runs\n' "$target" "${runs:-?}"
done
if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "FAILED: $target (log $build/logs/$target.log)" >&2
    tail -n 40 "$build/logs/$target.log" >&2
  done
  exit 1
fi
echo "all ${#targets[@]} fuzz targets ran ${seconds}s each without a failure"
