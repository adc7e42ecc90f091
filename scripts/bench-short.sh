#!/usr/bin/env bash
# A short form of the benchmark for CI: the book only, one repetition. It
# prints its figures so that a slowdown shows in every CI log, and never fails
# the build on them.
set -uo pipefail
cd "$(dirname "$0")/.."
dir=$(mktemp -d "${TMPDIR:-/tmp}/quillary-bench-ci-XXXXXX")
trap 'rm -rf "$dir"' EXIT
echo "== short benchmark (book, one repetition)"
BENCH_REPS=1 BENCH_ONLY='book|^wc' BENCH_PTX_CORPUS=0 bench/run "$dir" ||
  echo "(the short benchmark did not complete; its figures are informative only)"
exit 0
