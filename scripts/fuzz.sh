#!/usr/bin/env bash
# fuzz.sh [RUNS]: builds the libFuzzer targets (build/fuzz, clang++ 14 with ASan and UBSan) and
# runs each for RUNS inputs (default 1,000,000) from its committed corpus in fuzz/corpus/. New
# inputs go to build/fuzz/long/<target>/new (copy the interesting ones into the corpus by hand);
# a finding stops with the fuzzer's report and its input under build/fuzz/long/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000000}"
scripts/install-deps.sh
scripts/configure.sh fuzz
status=0
for target in level_file records resume_record script translation content_lists social_profile \
    scheduled_notifications; do
    work="build/fuzz/long/$target"
    mkdir -p "$work/new"
    echo "== fuzz_$target: $runs inputs"
    if build/fuzz/bin/fuzz_$target -runs="$runs" -max_len=1048576 -print_final_stats=1 \
        -artifact_prefix="$work/" "$work/new" "fuzz/corpus/$target" 2>"$work/log.txt"; then
        grep -E "stat::number_of_executed_units|Done" "$work/log.txt" || true
    else
        status=1
        tail -40 "$work/log.txt"
    fi
done
exit $status
