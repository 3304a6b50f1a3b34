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
    fonts-noto-cjk  # Japanese and Chinese texts (the fallback face of the renderer)
    xvfb xauth
)
# Desktop reminders: the freedesktop notification interface over the session bus.
# dbus-daemon: the tests start a private session bus to see a reminder arrive.
PACKAGES+=(libdbus-1-dev dbus-daemon)

# The web build and its browser tests: emscripten, Debian's chromium, and node with npm (any
# node 18 or later will do, so a node that is already there is kept).
PACKAGES+=(emscripten chromium)
command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
# The npm packages of tests/web (playwright-core, and acorn for emscripten's optimizer), exactly
# as its lock file pins them, whenever the lock file is newer than what is installed.
node_packages() {
    local dir
    dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
    if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
        [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
}
# The screenshot scripts of docs/scripts set a player's progress in a store: the sqlite3 command.
PACKAGES+=(sqlite3)
# clang++ 14 (the second compiler the tree builds with) and its libFuzzer for fuzz/.
PACKAGES+=(clang-14 libclang-rt-14-dev)
# The tree's checks (scripts/check.sh): clang-format 14 for the layout, python3 for the layers.
PACKAGES+=(clang-format-14 python3)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    node_packages
    exit 0
fi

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
node_packages
