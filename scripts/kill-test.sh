#!/usr/bin/env bash
# kill-test.sh [KILLS]: the game killed with SIGKILL at random moments while it wins levels,
# each kill followed by a start that checks the store, the acknowledged wins and the coins
# (default 1,000 kills; the test command runs 200). TUMBLIX_TEST_SEED=N repeats a run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -x build/release/bin/tumblix_tests_app ] || scripts/configure.sh release
cmake --build build/release --target tumblix tumblix_tests_app
TUMBLIX_KILLS="${1:-1000}" build/release/bin/tumblix_tests_app --gtest_filter='KillRun.*'
