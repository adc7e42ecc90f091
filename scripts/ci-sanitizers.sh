#!/usr/bin/env bash
# CI: the tests built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan, the threaded code's tests with ThreadSanitizer in build-tsan,
# then every fuzz target for a short time on its seed corpus.
# Exits non-zero on any failure. FUZZ_SECONDS sets the time per target (20).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Asserts on, light optimisation and line tables only: builds in half the time
# of RelWithDebInfo and still names the line of every report.
cmake -S . -B build-asan -G Ninja -DQUILLARY_GUI=OFF -DQUILLARY_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600

# The tests of the code that runs on worker threads, under ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DQUILLARY_GUI=OFF -DQUILLARY_TSAN=ON \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
cmake --build build-tsan -j "$jobs" --target quillary_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/bin/quillary_tests --gtest_filter="${TSAN_TESTS:-ParallelListing*:ParallelScan*:BackgroundDigest*:OutputFile*:IndexFile*:YieldingPasses*}"

FUZZ_JOBS=${FUZZ_JOBS:-$jobs} bash scripts/run-fuzzers.sh "${FUZZ_SECONDS:-20}"
