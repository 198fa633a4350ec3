#!/usr/bin/env bash
# Runs soak.lua on a first start, at ten times the wall clock: soak.sh BUILD_FOLDER MINUTES_OF_GAME_TIME
# It fails when the script does, and when the client logs an error or a sanitizer reports while it quits.
set -euo pipefail

sample=$(cd "$(dirname "$0")" && pwd)
export RUN_FOLDER=$1/sample/soak
export SERVER_OPTIONS="--bots 30 --bot-lifetime 30 --speed 10"
# A small quarantine is full within the first minutes; the usual one would pass for growth. For the other option, see
# cmake/Toolchain.cmake.
export ASAN_OPTIONS=intercept_tls_get_addr=0:quarantine_size_mb=16

rm -rf "$RUN_FOLDER"
mkdir -p "$RUN_FOLDER"
"$sample/run.sh" "$1" --headless --no-draw --fixed-step 0.05 --speed 10 --drive "$sample/soak.lua" "$2" 2>&1 |
    tee "$RUN_FOLDER/output.txt"

if sed -n '/^Quitting$/,$p' "$RUN_FOLDER/output.txt" | grep -qi error; then
    echo "The client did not quit cleanly." >&2
    exit 1
fi
echo "The soak has passed."
