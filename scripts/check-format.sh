#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it
# with the committed .clang-format (the clang-format that install-deps.sh
# installs). Run scripts/check-format.sh --fix to format the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/layout/')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}"
  echo "clang-format: ${#files[@]} files as formatted"
fi
