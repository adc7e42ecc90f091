#!/usr/bin/env bash
# CI: the tests built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan, then every fuzz target for a short time on its seed corpus.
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

FUZZ_JOBS=${FUZZ_JOBS:-$jobs} bash scripts/run-fuzzers.sh "${FUZZ_SECONDS:-20}"
