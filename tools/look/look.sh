#!/usr/bin/env bash
# Shows one model or glTF file in the client, lit and turning: look.sh FILE [OPTION OF rudar...]
# FILE is a glTF file (.glb, .gltf) or a template (.prefab). It is packed alone, with the build's rudar-pack, into a
# folder that goes when the client ends. BUILD names the build folder, build/release by default.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${BUILD:-$here/../../build/release}" && pwd)
file=$(realpath "$1")
shift
name=$(basename "$file")
[[ $name == *.prefab ]] || name=${name%.*}.prefab

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/content/model"
cp "$file" "$work/content/model/"
echo '{ "archives": [{ "name": "model.asset", "files": "model/*", "options": "BUILDING" }] }' >"$work/content/pack.json"
"$build/bin/rudar-pack" keygen "$work/keys" >/dev/null
"$build/bin/rudar-pack" pack "$work/content" --out "$work/out" --keys "$work/keys" --quiet

"$build/bin/rudar" --data "$work/out/data" --storage "$work/storage" "$@" --script "$here/look.lua" -- "$name"
