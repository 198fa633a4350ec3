#!/usr/bin/env bash
# Runs the fuzzers of build/fuzz that are named (every one by default), at most JOBS at a time, each for SECONDS_EACH
# or until it has tried RUNS inputs (no bound by default), over a working copy of its seeds, and prints a table of what
# each did. A fuzzer stops at its first finding, which is minimised into fuzz/found/<target>/.
#
# Exits with 1 if any fuzzer found something, or ended badly without leaving the input that did it (it failed to start,
# say): the table's Failed column, with what each such fuzzer reported below it.
#
# An input that timed out once is run again a few times first: on a busy machine a stall of the machine looks like a
# slow input. Only one that times out every time is a finding; the others are listed apart, and the fuzzer goes on for
# what is left of its time.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build/fuzz}
seconds=${SECONDS_EACH:-300}
runs=${RUNS:-0}
jobs=${JOBS:-3}
timeout=10
retries=3
work=$build/fuzz-runs
mkdir -p "$work" fuzz/found
# The sanitizers' runtime looks only for the symbolizer of its own version; any other reads the reports' stacks as well.
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
[ -z "$symbolizer" ] || export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}
# A reader that saves durably would wait for the disk at every input: the scratch folders live in memory where they can.
memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=$work

# Whether the input times out at every one of the retries.
times_out_again() {
    local program=$1 input=$2 try
    for ((try = 0; try < retries; ++try)); do
        ASAN_OPTIONS=intercept_tls_get_addr=0:detect_leaks=0 "$program" -timeout="$timeout" "$input" >/dev/null 2>&1 &&
            return 1
    done
    return 0
}

# The inputs this target has run so far, over all of its rounds.
runs_of() {
    grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$1/log" 2>/dev/null | awk '{s += $2} END {print s + 0}'
}

run_one() {
    local name=$1 program=$build/bin/fuzz_$1 out=$work/$1 scratch started left limit finding status
    rm -rf "$out"
    mkdir -p "$out/corpus" "$out/artifacts" "$out/stalls"
    : >"$out/log"
    [ -d "fuzz/seeds/$name" ] && cp -r "fuzz/seeds/$name/." "$out/corpus/"
    [ -d "fuzz/regressions/$name" ] && cp -r "fuzz/regressions/$name/." "$out/corpus/"
    local dictionary=()
    [ -f "fuzz/dictionaries/$name.dict" ] && dictionary=(-dict="fuzz/dictionaries/$name.dict")
    started=$(date +%s)
    while :; do
        left=$((seconds - ($(date +%s) - started)))
        [ "$left" -gt 0 ] || break
        limit=()
        if [ "$runs" -gt 0 ]; then
            [ "$(runs_of "$name")" -lt "$runs" ] || break
            limit=(-runs=$((runs - $(runs_of "$name"))))
        fi
        # The fuzzer ends without the exit handlers that would remove its scratch folder, so that lies here.
        scratch=$(mktemp -d "$memory/rudar-fuzz-$name-XXXXXX")
        status=0
        TMPDIR=$scratch ASAN_OPTIONS=intercept_tls_get_addr=0:detect_leaks=1 "$program" "$out/corpus" \
            "${dictionary[@]}" "${limit[@]}" -max_total_time="$left" -artifact_prefix="$out/artifacts/" \
            -print_final_stats=1 -close_fd_mask=1 -timeout="$timeout" -rss_limit_mb=2048 >>"$out/log" 2>&1 ||
            status=$?
        rm -rf "$scratch"
        # An end that left no input to show for it failed all the same.
        if [ "$status" != 0 ] && [ -z "$(ls -A "$out/artifacts")" ]; then
            echo "$status" >"$out/failed"
            break
        fi
        # A round that ended on a timeout that does not come back goes on; one that ended otherwise is over.
        local stalled=0
        for finding in "$out"/artifacts/timeout-*; do
            [ -f "$finding" ] || continue
            times_out_again "$program" "$finding" || { mv "$finding" "$out/stalls/" && stalled=1; }
        done
        [ -z "$(ls -A "$out/artifacts")" ] && [ "$stalled" = 1 ] || break
        [ "$(grep -c 'stat::number_of_executed_units' "$out/log")" -lt 20 ] || break
    done
    for finding in "$out"/artifacts/*; do
        [ -f "$finding" ] || continue
        mkdir -p "fuzz/found/$name"
        "$program" -minimize_crash=1 -runs=10000 -exact_artifact_path="fuzz/found/$name/$(basename "$finding")" \
            "$finding" >>"$out/minimising" 2>&1 || cp "$finding" "fuzz/found/$name/"
    done
}
export -f run_one times_out_again runs_of
export build seconds runs work memory timeout retries

if [ $# -gt 0 ]; then
    names="$*"
    for name in $names; do
        [ -x "$build/bin/fuzz_$name" ] || { echo "No fuzzer $name in $build." >&2; exit 1; }
    done
else
    names=$(cd "$build/bin" && ls fuzz_* | sed 's/^fuzz_//')
fi
started=$(date +%s)
printf '%s\n' $names | xargs -P "$jobs" -I{} bash -c 'run_one {}'

printf '| %-16s | %12s | %10s | %9s | %8s | %6s | %-6s |\n' Target Inputs 'A second' Coverage Findings Stalls Failed
echo '|---|--:|--:|--:|--:|--:|---|'
failed=()
for name in $names; do
    log=$work/$name/log
    # A fuzzer that failed to start has neither.
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | awk '{print $2 + 0}' | tail -1) || true
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | awk '{print $2 + 0}') || true
    findings=$(find "$work/$name/artifacts" -type f | wc -l)
    stalls=$(find "$work/$name/stalls" -type f | wc -l)
    verdict=
    if [ "$findings" -gt 0 ]; then
        verdict=finding
    elif [ -f "$work/$name/failed" ]; then
        verdict="exit $(cat "$work/$name/failed")"
    fi
    [ -z "$verdict" ] || failed+=("$name")
    printf '| %-16s | %12s | %10s | %9s | %8s | %6s | %-6s |\n' "$name" "$(runs_of "$name")" "${speed:-0}" \
        "${coverage:-0}" "$findings" "$stalls" "$verdict"
done
# The timeouts that did not come back: the machine stalled, not the reader.
for name in $names; do
    for stall in "$work/$name"/stalls/*; do
        [ -f "$stall" ] && echo "Stalled once, not again in $retries runs: $name $(basename "$stall")"
    done
done
echo "Took $(($(date +%s) - started)) s."
# What each failure said: the sanitizer's or the fuzzer's report where there is one, else the end of the log.
for name in "${failed[@]}"; do
    log=$work/$name/log
    echo
    echo "$name failed, in $log:"
    first=$(grep -n -m 1 -E 'ERROR|runtime error' "$log" | cut -d: -f1) || true
    if [ -n "$first" ]; then
        sed -n "$first,$((first + 39))p" "$log"
    elif [ -s "$log" ]; then
        tail -n 40 "$log"
    else
        echo "(empty: it ended before the fuzzer started)"
    fi
done
[ ${#failed[@]} -eq 0 ]
