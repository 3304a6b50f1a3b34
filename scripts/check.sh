#!/usr/bin/env bash
# The tree's own checks, in seconds, before anything is built:
#   format      clang-format 14 --dry-run --Werror over the tracked C++ files (.clang-format)
#   layers      every project #include against the layer table of docs/ARCHITECTURE.md, and no
#               include cycle between the game's subsystems (scripts/include-cycles.py)
#   duplicates  no new pair of 12 or more shared lines since the merge-base with main
# scripts/check.sh runs all three; scripts/check.sh NAME... runs those. Each failure names the
# file and the line; the exit status is 1 when any check failed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2

check_format() {
    local tool
    tool=$(command -v clang-format-14 || command -v clang-format || true)
    if [[ -z "$tool" ]]; then
        echo "format: no clang-format on this machine (Debian: apt-get install clang-format-14)"
        return 1
    fi
    # One line per file that differs: where its first difference is, and how many there are.
    local report
    # Each batch is cut down to "file:line" lines by its own unbuffered sed, so the parallel
    # batches never interleave inside a line.
    report=$(git ls-files -z '*.cpp' '*.h' '*.hpp' |
        xargs -0 -r -n 50 -P "$(nproc)" sh -c '"$0" --dry-run --Werror "$@" 2>&1 |
            sed -un "s/^\([^:]*\):\([0-9]*\):[0-9]*: error: code should be clang-formatted.*/\1:\2/p"' \
            "$tool" |
        sort -t: -k1,1 -k2,2n |
        awk -F: '{ n[$1]++; if (!($1 in first)) first[$1] = $2 }
                 END { for (f in n) printf "%s:%s: not as .clang-format lays it out (%d place%s)\n", f, first[f], n[f], n[f] == 1 ? "" : "s" }' |
        sort)
    if [[ -n "$report" ]]; then
        echo "$report"
        echo "format: $(wc -l <<<"$report") files differ; clang-format-14 -i FILE lays one out"
        return 1
    fi
    echo "format: every tracked C++ file as .clang-format lays it out"
}

check_layers() {
    local status=0 cycles
    if scripts/check-layers.py; then
        echo "layers: every project include as docs/ARCHITECTURE.md allows"
    else
        echo "layers: includes the layer table of docs/ARCHITECTURE.md does not allow (above)"
        status=1
    fi
    cycles=$(scripts/include-cycles.py)
    if [[ "$(tail -n 1 <<<"$cycles")" != *": 0" ]]; then
        echo "$cycles"
        status=1
    fi
    echo "layers: $(tail -n 1 <<<"$cycles")"
    return $status
}

check_duplicates() {
    if ! command -v duplicates >/dev/null; then
        echo "duplicates: the duplicates tool is not installed here; check skipped"
        return 0
    fi
    local main base out
    main=$(git rev-parse --verify -q main || git rev-parse --verify -q origin/main || true)
    if [[ -z "$main" ]]; then
        echo "duplicates: no main branch to compare with; check skipped"
        return 0
    fi
    base=$(git merge-base HEAD "$main")
    # On main itself (CI's checkout) the change is everything since the landing it builds on,
    # which scripts/landed-base names.
    if [[ "$base" == "$(git rev-parse HEAD)" && -f scripts/landed-base ]]; then
        base=$(git rev-parse --verify -q "$(tr -d '[:space:]' <scripts/landed-base)^{commit}" || true)
        if [[ -z "$base" ]]; then
            echo "duplicates: scripts/landed-base names no commit of this clone; check skipped"
            return 0
        fi
    fi
    out=$(duplicates --change --base "$base" --min-lines 12 --most 50 --seconds 30)
    local rows
    # Rows the tool marks boilerplate (thin shapes such as two switches over different enums)
    # are listed but fail nothing.
    rows=$(grep -E '^D[0-9]+ ' <<<"$out" | grep -v ' boilerplate' || true)
    grep -E '^D[0-9]+ .* boilerplate' <<<"$out" | sed 's/^/duplicates: (boilerplate, not counted) /'

    grep -E '^(incomplete|left out):' <<<"$out" | sed 's/^/duplicates: /'
    if [[ -n "$rows" ]]; then
        echo "$rows"
        echo "duplicates: new pairs of 12 or more shared lines since ${base:0:12} (above; the added side first)"
        return 1
    fi
    echo "duplicates: no new pair of 12 or more lines since ${base:0:12}"
}

checks=("$@")
[[ ${#checks[@]} -eq 0 ]] && checks=(format layers duplicates)
status=0
for name in "${checks[@]}"; do
    case "$name" in
        format) check_format || status=1 ;;
        layers) check_layers || status=1 ;;
        duplicates) check_duplicates || status=1 ;;
        *) echo "check.sh: no check named '$name' (format, layers, duplicates)"; exit 2 ;;
    esac
done
exit $status
