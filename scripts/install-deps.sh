#!/usr/bin/env bash
# Installs every package Quillary needs to build, test and benchmark on Debian 12.
# Used by README.md and .ci/run alike, so the list lives in one place.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-svg-dev libgl-dev
  libzip-dev zipcmp zipmerge ziptool
  libzstd-dev zstd
  libssl-dev
  libgtest-dev googletest
  python3
  fonts-liberation
  clang clang-format libclang-rt-14-dev llvm
  desktop-file-utils appstream
  time bible-kjv libxml2-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
