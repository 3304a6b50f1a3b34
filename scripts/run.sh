#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and opens the game.
# Extra arguments go to the game (see docs/flags.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/configure.sh release
exec build/release/bin/tumblix "$@"
