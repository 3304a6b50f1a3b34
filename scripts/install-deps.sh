#!/usr/bin/env bash
# Installs the Debian packages Tumblix needs to build, run and test, when any is missing.
# As root it runs apt-get; otherwise through sudo; without either it prints the line and stops.
set -euo pipefail

PACKAGES=(
    g++ cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    nlohmann-json3-dev libsqlite3-dev libcli11-dev libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-noto-color-emoji
    xvfb xauth
)
# clang++ 14 (the second compiler the tree builds with) and its libFuzzer for fuzz/.
PACKAGES+=(clang-14 libclang-rt-14-dev)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    $line
elif command -v sudo >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    sudo apt-get update -qq
    sudo $line
else
    echo "Tumblix needs these packages. Install them as root, then run this again:" >&2
    echo "  apt-get update && $line" >&2
    exit 1
fi
