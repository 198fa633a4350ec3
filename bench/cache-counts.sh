#!/usr/bin/env bash
# Counts what 50 steady frames of the crowd benchmark (500 entities) execute and how often they miss a 512 KB
# second-level cache, under Valgrind's cache simulator: cache-counts.sh [WORLD_BENCH_PROGRAM]
# The counts do not depend on the load of the machine. Prints two rows of the benchmark table.
set -euo pipefail

program=${1:-build/release/bin/world_bench}
output=$(mktemp)
trap 'rm -f "$output"' EXIT

valgrind --tool=callgrind --cache-sim=yes --I1=32768,8,64 --D1=32768,8,64 --LL=524288,8,64 \
    --collect-atstart=no --toggle-collect='*SteadyCrowdFrames*' --callgrind-out-file="$output" \
    "$program" SteadyCrowd >/dev/null 2>&1 || { echo "$program failed under Valgrind" >&2; exit 1; }

# The events line names the columns of the totals line.
awk -v limit_instructions=797 -v limit_misses=4 '
    /^events:/ { for (i = 2; i <= NF; ++i) column[$i] = i - 1 }
    /^totals:/ {
        instructions = $(column["Ir"] + 1) / 1e6
        misses = ($(column["ILmr"] + 1) + $(column["DLmr"] + 1) + $(column["DLmw"] + 1)) / 1e6
    }
    function row(what, figure, limit) {
        printf "| %-72s | %22s | %14s | %16s | %-6s |\n", what, sprintf("%.4g M", figure), "", \
            sprintf("<= %g M", limit), figure <= limit ? "met" : "MISSED"
    }
    END {
        if (instructions == 0) { print "no counts in the simulator'\''s output" > "/dev/stderr"; exit 1 }
        row("50 steady frames of 500 entities: instructions", instructions, limit_instructions)
        row("50 steady frames of 500 entities: misses of a 512 KB second-level cache", misses, limit_misses)
    }' "$output"
