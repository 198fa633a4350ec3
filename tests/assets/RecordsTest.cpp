#include "tests/support/LuaFixture.h"

namespace {

using RecordsTest = Testing::LuaFixture;

TEST_F(RecordsTest, TheManifestIsSafeForUnknownNamesAndIds) {
    RunLua(R"(
        local manifest = Host.Engine.Templates.AssetFromSource("m.asset", [[{"$type": "XAssetManifest",
            "m_AssetBundleNames": ["a", "b", "short"],
            "m_AssetBundleInfos": [{"m_AssetBundleCrc": 4000000000, "m_AssetBundleDependencies": [2, 1]}, {}],
            "m_AssetRomKeySer": ["A.prefab", "Lost.prefab", "Unpaired.prefab"], "m_AssetRomIndexSer": [0, 9]}]])
        assert(manifest:GetAssetBundleNameAtAssetName("A.prefab") == "a" and manifest:ContainsAsset("A.prefab"))
        assert(manifest:GetAssetBundleNameAtAssetName("Lost.prefab") == "" and not manifest:ContainsAsset("Lost.prefab"))
        assert(manifest.assetsOrmBundles.Count == 2)
        assert(table.concat(manifest:GetAllDependencies("a"), " ") == "short b")
        assert(manifest:GetAssetBundleCrc("a") == 4000000000)
        for _, name in ipairs{"b", "short", "unknown"} do
            assert(#manifest:GetAllDependencies(name) == 0 and manifest:GetAssetBundleCrc(name) == 0)
        end
        assert(manifest:GetAssetBundleIdxAlName("b") == 1 and manifest:GetAssetBundleIdxAlName({"x"})[1] == -1)
        assert(manifest:GetAssetBundleIdxAlName({}) == nil and manifest:GetAssetNameAtIdx(3) == nil)
        assert(manifest:GetAssetNameAtIdx({1})[1] == "b")
    )");
}

TEST_F(RecordsTest, TheFileListFillsInDefaultsAndCountsItsEntries) {
    RunLua(R"(
        local Files = Host.XAssetsFiles
        local list = Files.FromJson([[{"p_FileCount": 9, "p_AllFiles": [{"path": "a", "md5": null}, null,
            {"path": "b", "md5": "ff", "size": 5, "tag": 127, "priority": 3, "options": 17}]}]])
        local a, b = list.allFilesMap["a"], list.allFilesMap["b"]
        assert(a == list.p_AllFiles[0] and a.tag == -1 and a.priority == -1 and a.options == 0)
        assert(b.tag == 127 and b:Has(Files.FileOptions.LAUNCHDOWNLOAD) and not b:Has(Files.FileOptions.LUA))
        assert(Files.FromJson(list:ToJson()).p_FileCount == 2)
        assert(not pcall(Files.FromJson, [[{"p_AllFiles": [{"tag": 128}]}]]))

        Files.s_CurrentVersion = Host.XVersionFile()
        assert(Host.XVersionFile.s_Current ~= nil)
    )");
}

} // namespace
