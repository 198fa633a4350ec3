#!/usr/bin/env bash
# Runs every fuzzer of build/fuzz, at most JOBS at a time, for SECONDS each, over a working copy of its seeds, and
# prints a table of what each did. A fuzzer stops at its first finding, which is minimised into fuzz/found/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/fuzz
seconds=${SECONDS_EACH:-300}
jobs=${JOBS:-3}
work=$build/fuzz-runs
rm -rf "$work"
mkdir -p "$work" fuzz/found
# A reader that saves durably would wait for the disk at every input: the scratch folders live in memory where they can.
memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=$work

run_one() {
    local name=$1 program=$build/bin/fuzz_$1 out=$work/$1 scratch
    # The fuzzer ends without the exit handlers that would remove its scratch folder, so that lies here.
    mkdir -p "$out/corpus" "$out/artifacts"
    scratch=$(mktemp -d "$memory/rudar-fuzz-$name-XXXXXX")
    [ -d "fuzz/seeds/$name" ] && cp -r "fuzz/seeds/$name/." "$out/corpus/"
    [ -d "fuzz/regressions/$name" ] && cp -r "fuzz/regressions/$name/." "$out/corpus/"
    local dictionary=()
    [ -f "fuzz/dictionaries/$name.dict" ] && dictionary=(-dict="fuzz/dictionaries/$name.dict")
    TMPDIR=$scratch ASAN_OPTIONS=intercept_tls_get_addr=0:detect_leaks=1 "$program" "$out/corpus" "${dictionary[@]}" \
        -max_total_time="$seconds" -artifact_prefix="$out/artifacts/" -print_final_stats=1 -close_fd_mask=1 \
        -timeout=10 -rss_limit_mb=2048 >"$out/log" 2>&1 || true
    rm -rf "$scratch"
    for finding in "$out"/artifacts/*; do
        [ -f "$finding" ] || continue
        mkdir -p "fuzz/found/$name"
        "$program" -minimize_crash=1 -runs=10000 -exact_artifact_path="fuzz/found/$name/$(basename "$finding")" \
            "$finding" >>"$out/log" 2>&1 || cp "$finding" "fuzz/found/$name/"
    done
}
export -f run_one
export build seconds work memory

names=$(cd $build/bin && ls fuzz_* | sed 's/^fuzz_//')
printf '%s\n' $names | xargs -P "$jobs" -I{} bash -c 'run_one {}'

printf '| %-16s | %12s | %10s | %9s | %8s |\n' Target Inputs 'A second' Coverage Findings
echo '|---|--:|--:|--:|--:|'
for name in $names; do
    log=$work/$name/log
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | awk '{print $2 + 0}')
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | awk '{print $2 + 0}')
    findings=$(find "$work/$name/artifacts" -type f | wc -l)
    printf '| %-16s | %12s | %10s | %9s | %8s |\n' "$name" "$runs" "${speed:-0}" "${coverage:-0}" "$findings"
done
