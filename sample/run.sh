#!/usr/bin/env bash
# Plays the packed sample against a rudar-server of its own: run.sh BUILD_FOLDER [OPTION OF rudar...]
# With no display, or with --headless, it plays tour.lua unless the options name another --drive.
# SERVER_OPTIONS replaces "--bots 30" on the server's command line.
# What the client writes stays in RUN_FOLDER from one run to the next; delete that for a first start.
set -euo pipefail

sample=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
run=${RUN_FOLDER:-$build/sample/run}
read -r -a more_options <<<"${SERVER_OPTIONS:---bots 30}"

options=" $* "
if [[ (-z ${DISPLAY:-}${WAYLAND_DISPLAY:-} || $options == *" --headless "*) && $options != *" --drive "* ]]; then
    rm -rf "$run/screenshots"
    mkdir -p "$run/screenshots"
    # With stepped time the tour goes the same way however slowly the machine draws. The room's clock is slow too:
    # bots that got new goals faster than the client walks them would all bunch up in the middle.
    [[ $options == *" --fixed-step "* ]] || set -- "$@" --fixed-step 0.05 --speed 4
    [[ -n ${SERVER_OPTIONS:-} ]] || more_options+=(--speed 0.25)
    set -- "$@" --drive "$sample/tour.lua" "$run/screenshots"
fi

exec {announcement}< <(exec "$build/bin/rudar-server" --cdn "$build/sample/cdn" --secrets "$build/sample/data/secrets.json" \
    --bot-area=49,34,71,52 --bot-ground 10 --bot-outfits farmer+staff knight+sword mage+staff ranger+sword "${more_options[@]}")
server=$!
trap 'kill $server 2>/dev/null' EXIT
read -r -u "$announcement" line
port=$(sed -E 's/.*http=([0-9]+).*/\1/' <<<"$line")
echo "rudar-server: $line"

# The built-in content stays as the first run installed it, like an application's, so that edits arrive as an update.
mkdir -p "$run/data"
[[ -d $run/data/A_AssetBundles ]] || cp -r "$build/sample/data/A_AssetBundles" "$run/data"
find "$build/sample/data" -maxdepth 1 -type f -exec cp -t "$run/data" {} +

# The server has taken a free port, which the configuration must name.
sed -i -E "s/127\.0\.0\.1:[0-9]+/127.0.0.1:$port/g" "$run/data/default.xcfg"

"$build/bin/rudar" --data "$run/data" --storage "$run/storage" "$@"
