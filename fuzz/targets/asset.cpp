// One asset of every kind that archives hold, in its packed form: the first byte picks the kind and the rest is the
// asset, packed as the one asset of an archive and loaded the way the game loads it. A template is then copied into
// the scene as the game copies it, and the copy destroyed.

#include "engine/content/Archive.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/content/AssetKind.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/FuzzSupport.h"

#include <array>

namespace {

constexpr std::array<const char*, 18> kKinds = {
    "picture", "mesh",  "material", "shader", "clip",     "controller", "overrides", "font", "textsprites",
    "terrain", "sound", "mixer",    "video",  "template", "scene",      "data",      "text", "navigation mesh"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    if (size == 0) return 0;
    const Engine::AssetKind* kind = Engine::AssetKinds::Find(kKinds[data[0] % kKinds.size()]);
    if (kind == nullptr) __builtin_trap();
    const std::vector<Engine::PackedAsset> assets{
        {"fuzzed" + kind->extensions.front(), kind->name, Engine::Bytes(data + 1, data + size)}};
    const Ref<Engine::Archive> archive = Engine::Archive::OpenMemory(Engine::WriteArchive("fuzzed", assets));
    if (!archive) __builtin_trap();
    const Ref<Engine::Object> asset = archive->Load("fuzzed");
    if (const Ref<Engine::SceneObject> original = asset.As<Engine::SceneObject>()) {
        const Ref<Engine::SceneObject> copy = original->Instantiate();
        copy->DestroyImmediate();
    }
    archive->Unload(true);
    return 0;
}
