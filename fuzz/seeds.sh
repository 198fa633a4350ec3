#!/usr/bin/env bash
# Remakes the committed seeds of the fuzzers: the archives and version record of the sample's packed content, the
# assets that those archives hold, the content's own sources, and the shapes of the tests' fixtures. Takes the build
# that packed the sample (build/release by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seeds=fuzz/seeds

for target in archive version_record file_list manifest web_reply signed_code code_patch list_comparison format utf \
    word_filter frame_reader script_reads voice_compression asset configuration preferences pack_source gltf markup \
    rich_text inline_text asset_snapshot; do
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
cp sample/content/data/default.xcfg "$seeds/configuration/"

python3 - "$seeds" <<'PYTHON'
import bz2, io, json, os, struct, subprocess, sys, wave, zipfile, zlib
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

# Frames of pushes and replies, arriving in pieces of 1, 7 and 256 bytes (the first byte picks the length).
def record(content):
    return (bytes([len(content)]) if len(content) < 255 else b"\xff" + struct.pack("<i", len(content))) + content
def push(text): return record(b"\4" + record(text))
def reply(send_id, state): return record(struct.pack("<BiB", 1, send_id, state) + b"-----" + struct.pack("<i", 7) + record(b"ok"))
def frame(*records):
    body = b"".join(records)
    return b"\0" + struct.pack("<i", len(body)) + body
stream = frame(push(b"hello"), reply(5, 0)) + frame(push(b"x" * 300)) + frame(reply(6, 2), push(b""))
for piece in (1, 7, 256): put("frame_reader", f"pieces{piece}", bytes([piece - 1]) + stream)
put("frame_reader", "long-size", bytes([3]) + frame(b"\xff" + struct.pack("<i", 4) + b"\4\1ab"))

# The number of reads, the reads (below 10 one value, from 10 an array of that kind), then the record.
reads = bytes([0, 2, 6, 8, 9, 10, 12, 16])
record_bytes = (record(b"name") + b"\7" + struct.pack("<i", -3) + struct.pack("<d", 2.5) + struct.pack("<f", 1.5)
                + b"\2" + record(b"a") + record(b"\xe4\xb8\xad") + b"\3\1\2\3" + b"\1" + struct.pack("<i", 9))
put("script_reads", "record", bytes([len(reads)]) + reads + record_bytes)
put("script_reads", "long-size", bytes([2, 2, 0]) + b"\xff" + struct.pack("<i", 3) + record(b"abc"))

voice = bytes(range(256)) * 4
put("voice_compression", "voice.bz2", bz2.compress(voice, 9))
put("voice_compression", "plain", voice[:64])

# The assets of the sample's archives, each after the byte that picks its kind.
kinds = ["picture", "mesh", "material", "shader", "clip", "controller", "overrides", "font", "textsprites", "terrain",
         "sound", "mixer", "video", "template", "scene", "data", "text", "navigation mesh"]
def archive_assets(path):
    data = open(path, "rb").read()
    if data[:7] != b"RUdarAr": return
    index_size = struct.unpack_from("<I", data, 16)[0]
    index = data[24:24 + index_size]
    count, slots, _ = struct.unpack_from("<III", index, 0)
    texts = 12 + 24 * count + 4 * slots
    for position in range(count):
        offset, stored, _, _, text, name_size, kind_size, flags = struct.unpack_from("<IIIIIHBB", index, 12 + 24 * position)
        name = index[texts + text:texts + text + name_size].decode()
        kind = index[texts + text + name_size:texts + text + name_size + kind_size].decode()
        content = data[24 + index_size + offset:24 + index_size + offset + stored]
        if flags & 1: content = subprocess.run(["zstd", "-dc"], input=content, capture_output=True, check=True).stdout
        yield name, kind, content
taken = {}
for file in sorted(os.listdir(os.path.join(seeds, "archive"))):
    for name, kind, content in archive_assets(os.path.join(seeds, "archive", file)):
        # The smallest two of each kind.
        if kind in kinds and len(content) < 4096 and taken.get(kind, 0) < 2:
            taken[kind] = taken.get(kind, 0) + 1
            put("asset", name, bytes([kinds.index(kind)]) + content)

# The content's own sources: for the packer as they are, and for the archive in the compact form that it packs.
sources = [".prefab", ".scene", ".mat", ".anim", ".controller", ".overrideController", ".terrain", ".mixer",
           ".textsprites", ".asset", ".navmesh"]
packed_kinds = {".prefab": "template", ".scene": "scene", ".mat": "material", ".controller": "controller",
                ".overrideController": "overrides", ".terrain": "terrain", ".mixer": "mixer", ".textsprites": "textsprites",
                ".asset": "data"}
fixtures = {"Hills.terrain": '{"size": [10, 8, 10], "heights": [0, 1, 0, 1], '
                             '"foliage": [{"mesh": "builtin:Cube.mesh", "positions": [[1, 2]]}]}',
            "Faces.textsprites": '{"texture": "", "sprites": [{"name": "a", "rect": [0, 0, 16, 16], "scale": 1.5}]}'}
for path in ["sample/content/hero/staff_tpose.prefab", "sample/content/valley/Valley.scene", "content/materials/Default.mat",
             "sample/content/valley/Scenery.mat", "sample/content/effects/MarkerRing.anim",
             "sample/content/hero/hero.controller", "sample/content/hero/hero_oc.overrideController",
             "sample/content/sound/RUdarAudioMixer.mixer", "content/PostProcessResources.asset",
             "sample/content/valley/Valley.navmesh"]:
    fixtures[os.path.basename(path)] = open(path, encoding="utf-8").read()
for name, text in fixtures.items():
    extension = os.path.splitext(name)[1]
    put("pack_source", name, bytes([sources.index(extension)]) + text.encode())
    if extension in packed_kinds:
        try:
            compact = json.dumps(json.loads(text), separators=(",", ":"), ensure_ascii=False)
        except ValueError:
            continue
        put("asset", name, bytes([kinds.index(packed_kinds[extension])]) + compact.encode())
for name in ["Cube.mesh", "Sphere.mesh"]:
    put("asset", name, bytes([kinds.index("mesh")]) + open("content/meshes/" + name, "rb").read())
for name in ["Error.shader", "Sprite.shader"]:
    put("asset", name, bytes([kinds.index("shader")]) + open("content/shaders/" + name, "rb").read())
tone = io.BytesIO()
with wave.open(tone, "wb") as sound:
    sound.setnchannels(1)
    sound.setsampwidth(2)
    sound.setframerate(8000)
    sound.writeframes(b"".join(struct.pack("<h", (i * 900) % 30000 - 15000) for i in range(400)))
put("asset", "Tone.wav", bytes([kinds.index("sound")]) + struct.pack("<iii", 400, 1, 8000) + tone.getvalue())

# A triangle with a material and a clip, as text with its buffer inline and as a binary file.
import base64
points = struct.pack("<9f", 0, 0, 0, 1, 0, 0, 0, 1, 0)
times, turns = struct.pack("<2f", 0, 1), struct.pack("<8f", 0, 0, 0, 1, 0, 0.7071, 0, 0.7071)
buffer = points + times + turns
model = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
         "nodes": [{"name": "Tri", "mesh": 0, "translation": [0, 1, 0]}],
         "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
         "materials": [{"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
         "animations": [{"name": "Turn", "channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}}],
                         "samplers": [{"input": 1, "output": 2}]}],
         "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
                       {"bufferView": 1, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
                       {"bufferView": 2, "componentType": 5126, "count": 2, "type": "VEC4"}],
         "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 8},
                         {"buffer": 0, "byteOffset": 44, "byteLength": 32}],
         "buffers": [{"byteLength": len(buffer),
                      "uri": "data:application/octet-stream;base64," + base64.b64encode(buffer).decode()}]}
put("gltf", "triangle.gltf", b"\0" + json.dumps(model).encode())
del model["buffers"][0]["uri"]
text = json.dumps(model).encode()
text += b" " * (-len(text) % 4)
chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(buffer), b"BIN\0") + buffer
put("gltf", "triangle.glb", b"\1" + b"glTF" + struct.pack("<II", 2, 12 + len(chunks)) + chunks)

put("preferences", "preferences.json", '{\n  "volume": 0.5,\n  "name": "Mei",\n  "a%20b": 3,\n  "bytes": {"base64": "/wA="},'
    '\n  "nan": {"floatBits": 2143289344}\n}')
put("markup", "text.txt", b"\1<b>bold</b> <color=#ff8800>orange<size=30>big</size></color> <i>x</i> &lt;")
put("markup", "mesh.txt", b"\2<link=item:7><u>Sword</u></link><sprite name=smile><sprite=1><s>old</s><quad size=20 width=2 />")
put("rich_text", "tags.txt", '<lab txt="a label" size=24 color=#ff8800 isUnderLine=true data=item:7 />plain \u4e2d'
    '<newline /><img path=icon customWidth=40 customHeight=20 /><anim path=fx fp=0.1 />"quoted" text')
put("inline_text", "tokens.txt", "hi &smile#1& &Sword#42#ff0000& &smile#2&&x#y#0f0#z& a b")
PYTHON
# A snapshot of the asset system in the sample's world, as the profiler's debug page writes one.
drive=$(mktemp --suffix .lua)
run=$(mktemp -d)
trap 'rm -rf "$drive" "$run"' EXIT
cat >"$drive" <<LUA
local driver = dofile("$PWD/sample/driver.lua")
driver.passStartUp()
driver.typeAccount("Ada")
driver.enterWorld()
driver.pause(5)
Host.AssetProfilerDetail.Serialize("$PWD/$seeds/asset_snapshot/world.assetcache")
LUA
RUN_FOLDER=$run sample/run.sh "$build" --headless --no-draw --fixed-step 0.05 --speed 8 --drive "$drive" >/dev/null

# Those written from scratch.
fuzz/inputs.sh >/dev/null

echo "Seeds: $(find "$seeds" -type f | wc -l) files, $(du -sk "$seeds" | cut -f1) KB"
