#!/usr/bin/env bash
# Installs what is missing, runs the tree's checks (scripts/check.sh), builds the release and the
# sanitizer debug configuration and runs the whole suite with CTest in each, the fuzz targets'
# short runs, then builds the web page and runs its browser tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
status=0
# Formatting, include layers and new duplicates: seconds, before anything is built.
echo "== checks"
scripts/check.sh || status=1
for cfg in release debug; do
    echo "== $cfg ($(date +%T))"
    scripts/configure.sh "$cfg"
    ctest --test-dir "build/$cfg" --output-on-failure --parallel "$(nproc)" --timeout 900 || status=1
done
# The libFuzzer targets (clang++ 14 with ASan and UBSan), a short run of each.
echo "== fuzz ($(date +%T))"
scripts/configure.sh fuzz
ctest --test-dir build/fuzz --output-on-failure --parallel "$(nproc)" --timeout 900 || status=1
# The web build and its browser tests (headless chromium emulating a phone and a tablet).
echo "== web ($(date +%T))"
scripts/web.sh --build-only || status=1
node --test tests/web/ || status=1
echo "== end ($(date +%T))"
exit $status
