#!/usr/bin/env bash
# configure.sh CONFIG: configures build/CONFIG (release, debug, clang or fuzz) with Ninja, then
# builds it. clang: the release build with clang++ 14; fuzz: the libFuzzer targets (clang++ 14,
# ASan and UBSan) and nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
cfg="${1:?usage: configure.sh release|debug}"
case "$cfg" in
    release) flags=(-DCMAKE_BUILD_TYPE=Release -DTUMBLIX_WERROR=ON) ;;
    # The sanitizer build: line tables only (-g1, what the sanitizers' stack traces need), no
    # benchmarks (they measure the release build), the test programs built in batches of files.
    debug) flags=(-DCMAKE_BUILD_TYPE=Debug -DTUMBLIX_SANITIZE=ON -DTUMBLIX_WERROR=ON
                  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTUMBLIX_BUILD_BENCH=OFF
                  -DTUMBLIX_UNITY_TESTS=ON) ;;
    clang) flags=(-DCMAKE_BUILD_TYPE=Release -DTUMBLIX_WERROR=ON -DCMAKE_CXX_COMPILER=clang++-14) ;;
    fuzz) flags=(-DCMAKE_BUILD_TYPE=Release -DTUMBLIX_FUZZ=ON -DTUMBLIX_WERROR=ON
                 -DCMAKE_CXX_COMPILER=clang++-14) ;;
    *) echo "unknown configuration: $cfg (release, debug, clang or fuzz)" >&2; exit 2 ;;
esac
cmake -S . -B "build/$cfg" -G Ninja "${flags[@]}" >/dev/null
cmake --build "build/$cfg" --parallel "$(nproc)"
