// The asset snapshot file that the profiler's debug page writes and a viewer reads back: the reader must refuse a
// damaged file, build nothing from the names in it, and give a snapshot that writes and reads again to the same one.

#include "diagnostics/profiler/AssetProfilerDetail.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "fuzz/FuzzSupport.h"

namespace {

/// Every field that a viewer shows, summed so that no read is left out.
size_t Walk(const AssetProfilerDetail& snapshot) {
    size_t total = 0;
    for (const Ref<AssetProfilerDetail::XAssetBundleInfo>& bundle : *snapshot.p_XAssetBundleInfos) {
        if (!bundle) continue;
        total += bundle->bundleName.size() +
                 size_t(bundle->referenceCount + bundle->newReferenceCount + bundle->rawReferenceCount +
                        bundle->destoryTime + bundle->beginDestoryTime + bundle->doneFrame + bundle->parentNum) +
                 bundle->rootLoad;
        if (bundle->rawObjects)
            for (const Ref<AssetProfilerDetail::XRawObjectInfo>& raw : *bundle->rawObjects)
                if (raw) total += raw->assetName.size();
    }
    for (const Ref<AssetProfilerDetail::XRawObjectInfo>& raw : *snapshot.p_XRawObjectInfos) {
        if (!raw) continue;
        total += raw->assetName.size() + size_t(raw->referenceCount);
        if (raw->instanceObjectNames)
            for (const std::string& name : *raw->instanceObjectNames) total += name.size();
        if (snapshot.FindXAssetBundleInfoByRawInfo(raw)) ++total;
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    static const std::string folder = Fuzz::EmptyFolder("asset_snapshot");
    const std::string path = folder + "/input.assetcache";
    Engine::Files::WriteBytes(path, Engine::ByteView(data, size));
    Ref<AssetProfilerDetail> snapshot;
    try {
        snapshot = AssetProfilerDetail::Deserialize(path);
    } catch (const Engine::Error&) {
        return 0;
    }
    if (!snapshot) return 0;
    const size_t total = Walk(*snapshot);
    // What was read writes again, and reads back to the same snapshot.
    const std::string again = folder + "/again.assetcache";
    snapshot->CSerialize(again);
    const Ref<AssetProfilerDetail> reread = AssetProfilerDetail::Deserialize(again);
    if (!reread || Walk(*reread) != total ||
        reread->p_XAssetBundleInfos->Count() != snapshot->p_XAssetBundleInfos->Count() ||
        reread->p_XRawObjectInfos->Count() != snapshot->p_XRawObjectInfos->Count())
        __builtin_trap();
    return 0;
}
