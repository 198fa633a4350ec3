#include "assets/XAssetManifest.h"
#include "bench/support/Bench.h"
#include "engine/content/Archive.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/reflect/Serializer.h"

namespace {

using namespace Engine;

constexpr int kAssetsPerBundle = 10;
/// The large manifest is loaded this many times, each by turns with a parse of its text.
constexpr int kLoads = 40;

/// The manifest's stored text.
std::string ManifestJson(int bundleCount) {
    const auto manifest = New<XAssetManifest>();
    for (int id = 0; id < bundleCount; ++id) {
        manifest->AddBundle(fmt::format("models/bundle{}.asset", id), {0x9e3779b9u * id, {id / 2, id / 3, id / 5}});
        for (int asset = 0; asset < kAssetsPerBundle; ++asset)
            manifest->assetsOrmBundles()->Set(fmt::format("Model_{}_{}.prefab", id, asset), id);
    }
    manifest->OnBeforeSerialize();
    Json json = Serializer::Write(*manifest);
    json.Set("$type", "XAssetManifest");
    return json.Dump();
}

Bytes ManifestArchive(const std::string& text) {
    const PackedAsset asset{"XAssetManifest.asset", "data", ToBytes(text)};
    return WriteArchive("xassetmanifest", {&asset, 1});
}

Bytes ManifestArchive(int bundleCount) {
    return ManifestArchive(ManifestJson(bundleCount));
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
    const std::string text = ManifestJson(10'000);
    const Bytes large = ManifestArchive(text);
    // Against the same text parsed alone, the part of loading that the JSON library does, timed by turns: reading the
    // fields and building the asset map may cost one and a half times the parse. The same work at a tenth of the size
    // would be no fair measure, since its map and parsed text stay in the cache where those of 100,000 assets do not.
    // The machine's shared cache and memory are sometimes much slower for a while, and a load is too long for rounds
    // short enough to fall between the slow spells: many rounds instead, by turns, so that both sides meet the fast
    // ones. The manifest loaded last is freed before the next load, untimed, since freeing it is no part of loading.
    Ref<XAssetManifest> loaded;
    const std::vector<double> seconds = Bench::CpuSecondsByTurns(
        {{[&] { loaded = nullptr; }, [&] { loaded = Load(large); }}, {nullptr, [&] { Json::Parse(text); }}}, kLoads);
    Bench::Report("load a manifest of 100,000 assets in 10,000 bundles", 1000 * seconds[0], "ms", 150);
    Bench::Compare("load a manifest of 100,000 assets, against parsing its text alone", 1000 * seconds[0],
                   1000 * seconds[1], "ms", 2.5);
    Bench::Compare("look up an asset among 100,000, beside 1,000", NanosecondsPerLookup(*Load(large)),
                   NanosecondsPerLookup(*Load(ManifestArchive(100))), "ns", 2);
}

} // namespace
