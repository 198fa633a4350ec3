// The manifest that the content server sends: its text packed as the one asset of an archive, loaded the way the game
// loads it, then every lookup that the loaders make, by name and by id, known or not.

#include "assets/XAssetManifest.h"
#include "engine/base/Bytes.h"
#include "engine/content/Archive.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/content/AssetKind.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const std::vector<Engine::PackedAsset> assets{{"xassetmanifest.asset",
                                                   Engine::AssetKinds::ForFile("xassetmanifest.asset")->name,
                                                   Engine::Bytes(data, data + size)}};
    const Ref<Engine::Archive> archive = Engine::Archive::OpenMemory(Engine::WriteArchive("xassetmanifest", assets));
    if (!archive) return 0;
    const Ref<XAssetManifest> manifest = archive->Load<XAssetManifest>("xassetmanifest");
    if (manifest) {
        std::vector<int> ids;
        for (const auto& [asset, id] : *manifest->assetsOrmBundles()) {
            ids.push_back(id);
            const std::string bundle = manifest->GetAssetBundleNameAtAssetName(asset);
            manifest->GetAssetBundleCrc(bundle);
            manifest->GetAllDependencies(bundle);
            manifest->GetAssetBundleIdxAlName(bundle);
        }
        ids.insert(ids.end(), {-1, 0, 1, 1 << 30});
        manifest->GetAssetNameAtIdx(ids);
        Engine::List<std::string> names;
        manifest->GetAssetNameAtIdx(ids, names);
        manifest->GetAllDependencies("", names);
    }
    archive->Unload(true);
    return 0;
}
