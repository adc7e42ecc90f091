#!/usr/bin/env bash
# Installs what is missing, builds, and makes the concordance of a sample
# document with quillary-cli, saying where it wrote it. On a desktop it then
# starts the window program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
mkdir -p build/sample
cp samples/lighthouse.txt build/sample/lighthouse.txt
./build/bin/quillary-cli --context 5 build/sample/lighthouse.txt
echo "The concordance is in build/sample/lighthouse.xqv.conc.txt:"
head -n 20 build/sample/lighthouse.xqv.conc.txt | iconv -f WINDOWS-1252 -t UTF-8
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/bin/quillary
else
  echo "(No display here: on a desktop, start the window program with ./build/bin/quillary)"
fi
