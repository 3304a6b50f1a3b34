#!/usr/bin/env bash
# configure.sh CONFIG: configures build/CONFIG (release or debug) with Ninja, then builds it.
set -euo pipefail
cd "$(dirname "$0")/.."
cfg="${1:?usage: configure.sh release|debug}"
case "$cfg" in
    release) flags=(-DCMAKE_BUILD_TYPE=Release -DTUMBLIX_WERROR=ON) ;;
    debug) flags=(-DCMAKE_BUILD_TYPE=Debug -DTUMBLIX_SANITIZE=ON -DTUMBLIX_WERROR=ON) ;;
    *) echo "unknown configuration: $cfg (release or debug)" >&2; exit 2 ;;
esac
cmake -S . -B "build/$cfg" -G Ninja "${flags[@]}" >/dev/null
cmake --build "build/$cfg" --parallel "$(nproc)"
