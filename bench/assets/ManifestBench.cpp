#include "assets/XAssetManifest.h"
#include "bench/support/Bench.h"
#include "engine/content/Archive.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/reflect/Serializer.h"

namespace {

using namespace Engine;

constexpr int kAssetsPerBundle = 10;

Bytes ManifestArchive(int bundleCount) {
    const auto manifest = New<XAssetManifest>();
    for (int id = 0; id < bundleCount; ++id) {
        manifest->AddBundle(fmt::format("models/bundle{}.asset", id), {0x9e3779b9u * id, {id / 2, id / 3, id / 5}});
        for (int asset = 0; asset < kAssetsPerBundle; ++asset)
            manifest->assetsOrmBundles()->Set(fmt::format("Model_{}_{}.prefab", id, asset), id);
    }
    manifest->OnBeforeSerialize();
    Json json = Serializer::Write(*manifest);
    json.Set("$type", "XAssetManifest");
    const PackedAsset asset{"XAssetManifest.asset", "data", ToBytes(json.Dump())};
    return WriteArchive("xassetmanifest", {&asset, 1});
}

Ref<XAssetManifest> Load(const Bytes& bytes) {
    const Ref<Archive> archive = Archive::OpenMemory(bytes);
    const auto manifest = archive->Load<XAssetManifest>("XAssetManifest");
    archive->Unload(false);
    return manifest;
}

double NanosecondsPerLookup(const XAssetManifest& manifest) {
    constexpr int kLookups = 100'000;
    std::vector<std::string> names;
    for (int id = 0; id < 100; ++id) names.push_back(fmt::format("Model_{}_3.prefab", id));
    const auto lookUp = [&] {
        for (int index = 0; index < kLookups; ++index)
            manifest.GetAssetBundleCrc(manifest.GetAssetBundleNameAtAssetName(names[index % names.size()]));
    };
    return Bench::CpuSeconds(lookUp) * 1e9 / kLookups;
}

BENCH(Manifest) {
    const Bytes large = ManifestArchive(10'000);
    // Kept, because freeing a manifest is no part of loading it.
    std::vector<Ref<XAssetManifest>> loaded;
    const double seconds = Bench::CpuSeconds([&] { loaded.push_back(Load(large)); });
    Bench::Report("load a manifest of 100,000 assets in 10,000 bundles", 1000 * seconds, "ms", 150);
    Bench::Compare("look up an asset among 100,000, beside 1,000", NanosecondsPerLookup(*Load(large)),
                   NanosecondsPerLookup(*Load(ManifestArchive(100))), "ns", 2);
}

} // namespace
