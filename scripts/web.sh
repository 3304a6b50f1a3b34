#!/usr/bin/env bash
# web.sh [--build-only]: builds the web release (WebAssembly, emscripten) in build/web and
# serves its deploy folder, build/web/site (the page's files only: the one to copy to a host),
# on http://localhost:8080 (open it in a phone-sized browser window, or on a phone that reaches
# this machine through a forwarded port). --build-only stops after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    "" | --build-only) ;;
    *) echo "usage: scripts/web.sh [--build-only]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
# emscripten's JavaScript optimizer needs acorn, installed from the lock file in tests/web.
export NODE_PATH="$PWD/tests/web/node_modules"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
emcmake cmake -S app/web -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUMBLIX_WERROR=ON >/dev/null
# TUMBLIX_JOBS caps the compile jobs (a shared machine); all cores by default.
cmake --build build/web --parallel "${TUMBLIX_JOBS:-$(nproc)}"
[ "${1:-}" = --build-only ] && exit 0
exec node scripts/web-serve.mjs build/web/site 8080
