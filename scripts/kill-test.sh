#!/usr/bin/env bash
# kill-test.sh [KILLS]: the game killed with SIGKILL while it wins levels, switches its settings
# and leaves attempts unfinished; each kill is followed by a start that checks the store, the
# acknowledged wins with their stars and bonus points, the settings, the stored attempt and the
# coins. Two suites: kills right after every commit point of a run, and kills at random moments
# (default 500 kills each; the test command runs 40 each). TUMBLIX_TEST_SEED=N repeats a run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -x build/release/bin/tumblix_tests_app ] || scripts/configure.sh release
cmake --build build/release --target tumblix tumblix_tests_app tumblix_kill_at_sync
TUMBLIX_KILLS="${1:-500}" build/release/bin/tumblix_tests_app --gtest_filter='KillRun*'
