#include "assets/AssetInternalLoader.h"
#include "diagnostics/profiler/AssetProfilerDetail.h"
#include "diagnostics/profiler/AssetProfilerDetailFile.h"
#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

using namespace Engine;
using testing::HasSubstr;

namespace {

class AssetSnapshot : public Testing::WithLua<Testing::AssetFixture> {
public:
    AssetSnapshot() {
        UseAssets({{"props/Box.prefab", R"({"name": "Box"})"},
                   {"props/Ball.prefab", R"({"name": "Ball"})"},
                   {"texts/A.txt", "a"}});
        SetGlobal("folder", folder.path());
        RunLua(R"(
            Snapshot = Host.AssetProfilerDetail
            function bytesOf(path)
                local file = assert(io.open(path, "rb"))
                local bytes = file:read("a")
                file:close()
                return bytes
            end
            function writeFile(path, bytes)
                local file = assert(io.open(path, "wb"))
                file:write(bytes)
                file:close()
            end)");
    }

    /// Two copies of the box, the ball's raw asset, and a raw asset of no bundle.
    void FillTheCache() {
        const Ref<AssetManagement::AssetInternalLoader> box = Load("Box.prefab");
        copies = {box->Instantiate(), box->Instantiate()};
        ball = Load("Ball.prefab")->GetRawObject<SceneObject>();
        // Loaded but never taken: its bundle holds no cached asset.
        Load("A.txt");
        RunLua(
            R"(Host.AssetManagement.AssetCache.AddRawObject(nil, Host.Engine.SceneObject("Loose"), "Loose.prefab"))");
    }

    std::vector<Ref<Object>> copies;
    Ref<SceneObject> ball;
    Testing::TempFolder folder;
};

TEST_F(AssetSnapshot, IsWrittenAsAnObjectGraphAndReadBackWithItsSharing) {
    FillTheCache();
    RunLua(R"(
        local path = folder .. "/now.assetcache"
        Snapshot.Serialize(path)
        local bytes = bytesOf(path)
        assert(bytes:sub(1, 17) == "\0\1\0\0\0\255\255\255\255\1\0\0\0\0\0\0\0", "the header")
        assert(bytes:sub(-1) == "\11", "the end record")

        local taken = Snapshot.CreateAssetProfilerDetail()
        local read = Snapshot.Deserialize(path)
        assert(read.p_XRawObjectInfos.Count == 3 and taken.p_XRawObjectInfos.Count == 3)
        assert(read.p_XAssetBundleInfos.Count == taken.p_XAssetBundleInfos.Count)
        for i = 0, taken.p_XRawObjectInfos.Count - 1 do
            local a, b = taken.p_XRawObjectInfos[i], read.p_XRawObjectInfos[i]
            assert(a.assetName == b.assetName and a.referenceCount == b.referenceCount, b.assetName)
            assert(b.rawObject == nil and b.instanceObjects == nil and b.instanceObjectNames == nil)
        end
        for i = 0, taken.p_XAssetBundleInfos.Count - 1 do
            local a, b = taken.p_XAssetBundleInfos[i], read.p_XAssetBundleInfos[i]
            for _, field in ipairs({"bundleName", "referenceCount", "newReferenceCount", "rawReferenceCount",
                                    "destoryTime", "beginDestoryTime", "doneFrame", "rootLoad", "parentNum"}) do
                assert(a[field] == b[field], field)
            end
            assert((a.rawObjects == nil) == (b.rawObjects == nil))
        end

        local byName = {}
        for i = 0, read.p_XRawObjectInfos.Count - 1 do byName[read.p_XRawObjectInfos[i].assetName] = read.p_XRawObjectInfos[i] end
        local props = read:FindXAssetBundleInfoByRawInfo(byName["Box.prefab"])
        assert(props and props.rawObjects.Count == 2, "the box and the ball share their bundle")
        assert(rawequal(props.rawObjects[0], byName["Box.prefab"]) or rawequal(props.rawObjects[1], byName["Box.prefab"]))
        assert(read:FindXAssetBundleInfoByRawInfo(byName["Loose.prefab"]) == nil, "a raw asset of no bundle")

        local cut = folder .. "/cut.assetcache"
        writeFile(cut, bytes:sub(1, #bytes // 2))
        local ok, failure = pcall(Snapshot.Deserialize, cut)
        assert(not ok and failure:find(cut, 1, true), failure)
        local foreign = folder .. "/foreign.assetcache"
        writeFile(foreign, bytes:sub(1, 17) .. "\12\2\0\0\0\17RUdar.Diagnostics" .. "\5\1\0\0\0\10Host.Thing" .. "never read")
        assert(Snapshot.Deserialize(foreign) == nil, "a root of another class")

        local copy = Host.AssetProfilerDetail.XRawObjectInfo()
        copy.assetName, copy.referenceCount = "Box.prefab", byName["Box.prefab"].referenceCount
        assert(read:FindXAssetBundleInfoByRawInfo(copy) == nil, "an equal record made apart"))");
}

TEST_F(AssetSnapshot, ListsTheCopiesOfEachRawAssetAndLeavesBundlesWithoutAssetsNone) {
    FillTheCache();
    RunLua(R"(
        local taken = Snapshot.CreateAssetProfilerDetail()
        local instances, names = {}, {}
        for i = 0, taken.p_XRawObjectInfos.Count - 1 do
            local raw = taken.p_XRawObjectInfos[i]
            instances[raw.assetName] = raw.instanceObjects and raw.instanceObjects.Count or 0
        end
        assert(instances["Box.prefab"] == 2 and instances["Ball.prefab"] == 0, instances["Box.prefab"])
        for i = 0, taken.p_XAssetBundleInfos.Count - 1 do
            local bundle = taken.p_XAssetBundleInfos[i]
            names[bundle.bundleName] = bundle.rawObjects and bundle.rawObjects.Count or "none"
        end
        local listed = {}
        for name, count in pairs(names) do listed[#listed + 1] = name .. "=" .. count end
        table.sort(listed)
        assert(table.concat(listed, ",") == "props.asset=2,texts.asset=none", table.concat(listed, ",")))");
}

TEST_F(AssetSnapshot, WithoutTheBundleManagerTheBundleListIsEmpty) {
    RunLua(R"(
        local cache = Host.AssetManagement.AssetCache
        cache.AddRawObject(nil, Host.Engine.SceneObject("Alone"), "Alone.prefab")
        local taken = Snapshot.CreateAssetProfilerDetail()
        assert(taken.p_XRawObjectInfos.Count == 1 and taken.p_XRawObjectInfos[0].assetName == "Alone.prefab"))");
}

using namespace std::string_literals;

/// A string as the format prefixes it with its length.
std::string Prefixed(const std::string& text) {
    return char(text.size()) + text;
}

/// A few records by hand: the header naming object 1 as root, our library as 2, then what the case adds.
std::string Handmade(const std::string& records) {
    return "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0"s + "\x0C\x02\0\0\0"s + Prefixed("RUdar.Diagnostics") + records;
}

Ref<AssetProfilerDetail> ReadBytes(const std::string& bytes) {
    return AssetProfilerDetailFile::Read(ByteView(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                         "handmade.assetcache");
}

/// A class record of library 2 with no members.
std::string EmptyClass(char id, const std::string& name) {
    return "\x05"s + id + "\0\0\0"s + Prefixed(name) + "\0\0\0\0\x02\0\0\0"s;
}

/// The root class's record for object 1, whose two lists are the objects 3 and 4.
const std::string kRootRecord =
    "\x05\x01\0\0\0"s + Prefixed("AssetProfilerDetail") + "\x02\0\0\0"s + Prefixed("p_XAssetBundleInfos") +
    Prefixed("p_XRawObjectInfos") + "\x03\x03"s +
    Prefixed("RUdar.Collections.List`1[[AssetProfilerDetail+XAssetBundleInfo, RUdar.Diagnostics]]") +
    Prefixed("RUdar.Collections.List`1[[AssetProfilerDetail+XRawObjectInfo, RUdar.Diagnostics]]") +
    "\x02\0\0\0\x09\x03\0\0\0\x09\x04\0\0\0"s;

TEST(AssetSnapshotFile, ARootOfAnotherClassGivesNoneWithoutReadingOn) {
    EXPECT_EQ(ReadBytes(Handmade(EmptyClass(1, "Host.Thing") + "junk that is never read")), nullptr);
}

TEST(AssetSnapshotFile, DamagedFilesBuildNothingAndNameTheFile) {
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"another class inside", Handmade(kRootRecord + EmptyClass(3, "Host.Thing") + "\x0B"),
         "names the class \"Host.Thing\""},
        {"an id never defined", Handmade(kRootRecord + "\x0B"), "never defines"},
        {"cut short", Handmade(kRootRecord.substr(0, 40)), "longer than the file"},
        {"no header", "\x0B"s, "serialization header"},
    };
    for (const auto& damaged : cases) {
        try {
            ReadBytes(damaged.bytes);
            ADD_FAILURE() << damaged.what << " was read";
        } catch (const Engine::Error& error) {
            EXPECT_THAT(error.what(), HasSubstr("handmade.assetcache")) << damaged.what;
            EXPECT_THAT(error.what(), HasSubstr(damaged.error)) << damaged.what;
        }
    }
}

TEST_F(AssetSnapshot, EveryCutOrSpoiltByteIsFoundOrHarmless) {
    FillTheCache();
    const Bytes whole = AssetProfilerDetailFile::Write(*AssetProfilerDetail::CreateAssetProfilerDetail());
    const std::string bytes(whole.begin(), whole.end());
    ASSERT_NE(ReadBytes(bytes), nullptr);
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(ReadBytes(bytes.substr(0, length)), Engine::Error) << length;
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string spoilt = bytes;
        spoilt[at] = char(~spoilt[at]);
        try {
            ReadBytes(spoilt);
        } catch (const Engine::Error&) {
        }
    }
}

TEST_F(AssetSnapshot, AFailureToWriteNamesThePath) {
    const std::string path = folder / "missing/now.assetcache";
    try {
        AssetProfilerDetail::Serialize(path);
        ADD_FAILURE() << "written";
    } catch (const Engine::Error& error) {
        EXPECT_THAT(error.what(), HasSubstr(path));
    }
}

} // namespace
