// An archive as the content server sends it: opened from memory, every asset listed and loaded, then unloaded with
// what it made.

#include "engine/content/Archive.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const Ref<Engine::Archive> archive = Engine::Archive::OpenMemory(Engine::Bytes(data, data + size));
    if (!archive) return 0;
    for (const std::string& name : archive->GetAssetNames()) {
        archive->Contains(name);
        archive->Load(name);
    }
    archive->GetSceneNames();
    archive->Unload(true);
    return 0;
}
