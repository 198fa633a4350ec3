/*
 * Feeds small JSON records to the asset manifest, the file list, the project list and the build
 * check, and asserts how they answer for missing, null and doubled entries. The first three tests
 * are Lua scripts that reach the classes through Host. The last one writes a build folder and
 * reads back the error log that AssetsFileOrm::OpenAll leaves in it.
 */
#include "assets/AssetsFileOrm.h"
#include "engine/base/Files.h"
#include "tests/support/LuaFixture.h"

namespace {

using RecordsTest = Testing::LuaFixture;

// The arrays differ in length: "short" has no info, and Unpaired.prefab has no index and is left
// out of the count of 2. Index 9 lies beyond the three names, so Lost.prefab gives an empty name.
// The checksum 4000000000 is above 2147483647 and would not fit a signed 32-bit field.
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

// The null entry is not counted, and the stated count of 9 gives way to the real 2. Tag 127 is the
// largest that fits a signed byte, so 128 makes the parse fail.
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

TEST_F(RecordsTest, TheProjectListAnswersOnlyOutsideBundleModeAndKeepsTheFirstOfTwoNames) {
    RunLua(R"(
        local list = Host.Engine.Templates.AssetFromSource("m.asset", [[{"$type": "AssetManifest", "m_AssetList": [
            {"m_AssetName": "A", "m_AssetPath": "first/A"}, {"m_AssetName": "A", "m_AssetPath": "second/A"}]}]])
        local options = Host.GameLoaderOptions()
        options.assetManifest = list
        assert(options:GetAssetPathAtName("A") == "first/A" and options:ContainsAsset("A"))
        assert(options:GetAssetPathAtName("B") == "" and not options:ContainsAsset("B"))
        Host.AssetManagement.AssetManager.Instance:Initialize(options)
        assert(Host.AssetManagement.AssetUtility.LoadAsset("A", Host.Engine.TextAsset) == nil)
    )");
    // The path in the message shows that the name was resolved to the first entry before the load
    // was refused for not being in editor mode.
    EXPECT_TRUE(TakeError("不在编辑器模式使用了编辑器加载  assetPath=first/A"));
}

TEST_F(RecordsTest, TheBuildCheckReportsWhatOccursTwice) {
    using Engine::Files::WriteText;
    const std::string build = storageFolder() + "/build";
    AssetsFileOrm::OpenAll(build);
    EXPECT_TRUE(Logged("目录不存在 folder=" + build));
    EXPECT_FALSE(Engine::Files::FolderExists(build));

    // Both files give a bundle the hash name h and list an asset X, so the log pairs a with b for
    // each. Doubled braces are literal ones to fmt::format.
    for (const char* name : {"a", "b"})
        WriteText(fmt::format("{}/{}/fileorm.txt", build, name),
                  fmt::format(R"({{"p_AssetBundleList": [{{"p_AssetBundleName": "{0}", "p_AssetHashBundleName": "h",
                      "p_Assets": [{{"p_AssetName": "X", "p_AssetPath": "{0}/X"}}]}}, {{"p_AssetHashBundleName": "{0}"}}]}})",
                              name));
    EXPECT_EQ(AssetsFileOrm::OpenAll(build)->allFileOrm()->Count(), 2);
    EXPECT_TRUE(
        Engine::Files::ReadText(build + "/error.log")
            .ends_with("重复资源包 AssetBundleName [a]:[h]   [b]:[h]\r\n重复资源 AssetName [X]:[a/X]   [X]:[b/X]\r\n"));

    // A second folder named a, one level down under c, makes OpenAll throw, where the doubled
    // bundle and asset names were just logged.
    WriteText(build + "/c/a/fileorm.txt", "{}");
    EXPECT_THROW(AssetsFileOrm::OpenAll(build), Engine::Error);
}

} // namespace
