#!/usr/bin/env bash
# Remakes the committed seeds of the fuzzers: the archives and version record of the sample's packed content, and the
# shapes of the tests' fixtures. Takes the build that packed the sample (build/release by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seeds=fuzz/seeds

for target in archive version_record file_list manifest web_reply signed_code code_patch list_comparison format utf word_filter; do
    rm -rf "${seeds:?}/$target"
    mkdir -p "$seeds/$target"
done

# The sample as the build packed it (its target "sample").
packed=$build/sample
[ -f "$packed/cdn/version.txt" ] || { echo "Build the target sample in $build first." >&2; exit 1; }
# The smallest archives keep the corpus small and the first rounds fast.
signature=$(head -c 7 "$packed/cdn/xassetmanifest" | od -An -tx1)
find "$packed/cdn" "$packed/data" -type f -size -48k | while read -r file; do
    if [ "$(head -c 7 "$file" | od -An -tx1)" = "$signature" ]; then echo "$(stat -c %s "$file") $file"; fi
done | sort -n | head -12 | while read -r _ file; do cp "$file" "$seeds/archive/$(basename "$file")"; done
cp "$packed/cdn/version.txt" "$seeds/version_record/"

python3 - "$seeds" <<'PYTHON'
import io, os, sys, zipfile, zlib
seeds = sys.argv[1]
def put(target, name, data):
    with open(os.path.join(seeds, target, name), "wb") as file:
        file.write(data if isinstance(data, bytes) else data.encode())

put("version_record", "fixture.json", '{"p_DevVersion": {"svnVer": "5", "buildDate": "today"}, '
    '"p_ArtVersion": {"buildDate": "today", "svnVer": "101"}, "p_files_md5": "ab", "p_manifest_md5": "cd"}')
put("file_list", "fixture.json", '{"p_FileCount": 9, "p_AllFiles": [{"path": "a", "md5": null}, null, '
    '{"path": "b", "md5": "ff", "size": 5, "tag": 127, "priority": 3, "options": 17}]}')
put("file_list", "folders.json", '{"p_AllFiles": [{"path": "lua/main.lua", "md5": "00", "options": 6}, '
    '{"path": "ui/a.ab", "md5": "11", "size": 1024, "options": 16}]}')
put("manifest", "fixture.asset", '{"$type": "XAssetManifest", "m_AssetBundleNames": ["a", "b", "short"], '
    '"m_AssetBundleInfos": [{"m_AssetBundleCrc": 4000000000, "m_AssetBundleDependencies": [2, 1]}, {}], '
    '"m_AssetRomKeySer": ["A.prefab", "Lost.prefab", "Unpaired.prefab"], "m_AssetRomIndexSer": [0, 9]}')
reply = '{"code": 0, "msg": "ok", "data": {"list": [1, 2, 3], "name": "\\u4e2d"}}'
put("web_reply", "reply.z", zlib.compress(reply.encode()))
put("web_reply", "plain.txt", reply)
put("list_comparison", "lists.json", '{"p_AllFiles": [{"path": "a", "md5": "11", "size": 3, "options": 1}, '
    '{"path": "x86_64/libnatbin.so", "md5": "22", "options": 2}]}\0{"p_AllFiles": [{"path": "lua/main.lua", "md5": "33"}]}')
put("word_filter", "words.txt", "a bad.der b_a_d \u574f\u4eba ok")
put("format", "pattern.txt", "{0,-30}|{1,8}|{2:F2}|{3:X4}|{{}}|{7}")
put("utf", "mixed.txt", "a\u00e9\u4e2d\U0001F600".encode() + b"\xff\xed\xa0\x80")
packed = io.BytesIO()
with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED) as patch:
    # A fixed date, so that the seed is the same at every run.
    for name, content in [("x86_64/libnatbin.so", b"\x7fELF" + bytes(60)), ("lua/readme.txt", b"the code patch\n" * 4),
                          ("empty/", b"")]:
        patch.writestr(zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0)), content, zipfile.ZIP_DEFLATED)
put("code_patch", "patch.zip", packed.getvalue())
path = b"lua/main.lua"
put("signed_code", "file", bytes([len(path)]) + path + bytes([64]) + bytes(range(64)) + b"return 1\n")
PYTHON
echo "Seeds: $(find "$seeds" -type f | wc -l) files, $(du -sk "$seeds" | cut -f1) KB"
