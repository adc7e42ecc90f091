#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that the installed
# programs run from there and that the desktop files are in place and valid.
# Usage: scripts/check-install.sh BUILD_DIR      (exits non-zero on any failure)
set -euo pipefail

build=${1:?usage: check-install.sh BUILD_DIR}
[ -f "$build/CMakeCache.txt" ] || { echo "check-install: $build is not a configured build folder" >&2; exit 2; }

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
source_dir=$(cache_value CMAKE_HOME_DIRECTORY)
gui=$(cache_value QUILLARY_GUI)
appstream_id=example.quillary.Quillary

tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillary-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }
expect_file() { if [ -f "$prefix/$1" ]; then pass "$1"; else fail "$1 is not installed"; fi; }

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "cmake --install"; exit 1; }

# ---- Files in place.
expect_file bin/quillary-cli
expect_file share/quillary/xqv.dat
for f in "$source_dir"/data/stwds_*.txt "$source_dir"/data/xqv_help.txt; do
  if [ -f "$f" ]; then expect_file "share/quillary/$(basename "$f")"; fi
done
expect_file share/man/man1/quillary-cli.1
if [ "$gui" = ON ]; then
  expect_file bin/quillary
  expect_file share/applications/quillary.desktop
  expect_file share/metainfo/$appstream_id.metainfo.xml
  expect_file share/icons/hicolor/scalable/apps/quillary.svg
  for size in 16 32 48 64 128 256; do
    expect_file share/icons/hicolor/${size}x${size}/apps/quillary.png
  done
fi

# ---- The installed command-line program.
cli="$prefix/bin/quillary-cli"
if "$cli" --version >"$tmp/version.out" 2>&1 && grep -q '^quillary-cli [0-9]' "$tmp/version.out"; then
  pass "quillary-cli --version: $(cat "$tmp/version.out")"
else
  fail "quillary-cli --version: $(cat "$tmp/version.out")"
fi
if "$cli" --help >"$tmp/help.out" 2>&1 && grep -q '^Usage: quillary-cli' "$tmp/help.out"; then
  pass "quillary-cli --help"
else
  fail "quillary-cli --help: $(head -5 "$tmp/help.out")"
fi

# A run on a tiny text, with the per-user folder kept inside the prefix. The
# program finds its data only through share/quillary here, beside bin/.
printf 'the old house stood on the hill\r\n' >"$tmp/x.txt"
status=0
XDG_DATA_HOME="$tmp/xdg-data" "$cli" -q "$tmp/x.txt" >"$tmp/run.out" 2>&1 || status=$?
if [ "$status" -eq 0 ] && [ -s "$tmp/x.xqv.conc.txt" ]; then
  pass "quillary-cli -q x.txt wrote x.xqv.conc.txt"
elif [ "$status" -eq 0 ]; then
  fail "quillary-cli -q x.txt exited 0 but wrote no x.xqv.conc.txt: $(head -5 "$tmp/run.out")"
else
  fail "quillary-cli -q x.txt (exit $status): $(head -5 "$tmp/run.out")"
fi

# ---- Desktop files: the installed ones when the window program is installed,
# otherwise the sources, so a build without it still checks them.
if [ "$gui" = ON ]; then
  desktop="$prefix/share/applications/quillary.desktop"
  metainfo="$prefix/share/metainfo/$appstream_id.metainfo.xml"
else
  desktop="$source_dir/data/quillary.desktop"
  metainfo="$source_dir/data/$appstream_id.metainfo.xml"
fi
if desktop-file-validate "$desktop" >"$tmp/desktop.out" 2>&1 && ! grep -q 'error:' "$tmp/desktop.out"; then
  pass "desktop-file-validate $(basename "$desktop")"
else
  fail "desktop-file-validate: $(cat "$tmp/desktop.out")"
fi
if appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.out" 2>&1; then
  pass "appstreamcli validate $(basename "$metainfo")"
else
  fail "appstreamcli validate: $(cat "$tmp/appstream.out")"
fi
man_page="$prefix/share/man/man1/quillary-cli.1"
if ! command -v groff >/dev/null; then
  echo "skip: groff is not installed, the man page is not checked"
elif [ -f "$man_page" ] && groff -man -Tutf8 -ww -z "$man_page" >"$tmp/groff.out" 2>&1 && [ ! -s "$tmp/groff.out" ]; then
  pass "groff -man -ww quillary-cli.1"
else
  fail "the man page has roff warnings: $(head -5 "$tmp/groff.out")"
fi

if [ "$failures" -ne 0 ]; then
  echo "check-install: $failures check(s) failed" >&2
  exit 1
fi
echo "check-install: all checks passed"
