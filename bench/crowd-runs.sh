#!/usr/bin/env bash
# Runs the crowd benchmark five times and prints the median and the worst of one entity among 500 against one among 50;
# given the world_bench of an older build, also a frame with 500 entities in view against that build's, the two run
# by turns: crowd-runs.sh [OLD_WORLD_BENCH_PROGRAM] [WORLD_BENCH_PROGRAM]
set -euo pipefail

old=${1:-}
program=${2:-build/release/bin/world_bench}
runs=5

# The figure of a row of the benchmark table: its ratio, or with "value" its first number.
figure() {
    local row
    row=$(grep -F "| $1 " <<<"$2") || { echo "no row \"$1\"" >&2; exit 1; }
    if [[ $3 == ratio ]]; then sed -E 's/.*\(([0-9.]+) x\).*/\1/' <<<"$row"; else awk -F'|' '{print $3}' <<<"$row" | awk '{print $1}'; fi
}

ratios=() frames=() oldFrames=()
for ((run = 0; run < runs; ++run)); do
    output=$("$program" EntitiesInView)
    ratios+=("$(figure "one entity in view among 500, against one among 50" "$output" ratio)")
    frames+=("$(figure "a frame with 500 entities in view" "$output" value)")
    if [[ -n $old ]]; then
        oldFrames+=("$(figure "a frame with 500 entities in view" "$("$old" EntitiesInView)" value)")
    fi
done

median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
worst() { printf '%s\n' "$@" | sort -g | tail -1; }
row() {
    printf '| %-72s | %22s | %14s | %16s | %-6s |\n' "$1" "$2" "$3" "<= $4 x" \
        "$(awk -v figure="$5" -v limit="$4" 'BEGIN { print figure <= limit ? "met" : "MISSED" }')"
}

ratio=$(median "${ratios[@]}")
row "one entity in view among 500, against one among 50: median of $runs runs" "$ratio x" "" 1.1 "$ratio"
ratio=$(worst "${ratios[@]}")
row "one entity in view among 500, against one among 50: worst of $runs runs" "$ratio x" "" 1.3 "$ratio"
if [[ -n $old ]]; then
    new=$(median "${frames[@]}") before=$(median "${oldFrames[@]}")
    ratio=$(awk -v a="$new" -v b="$before" 'BEGIN { printf "%.2f", a / b }')
    row "a frame with 500 entities in view, against the older build (medians of $runs)" "$new ms ($ratio x)" \
        "$before ms" 0.6 "$ratio"
fi
