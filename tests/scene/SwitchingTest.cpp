/*
 * Switches scenes under awkward conditions: from inside the completion of a scene's own preload,
 * and a hundred times over while effects play. The second test defines a Lua function that does
 * the switching, runs it in two batches and compares live objects, asset references and heap use
 * between them. A leak of even one object for each switch would show, because the later batch is
 * nine times as long.
 */
#include "assets/AssetBundleManager.h"
#include "assets/AssetManager.h"
#include "engine/base/Memory.h"
#include "tests/scene/SceneFixture.h"

namespace {

using namespace Engine;
using namespace AssetManagement;
using SwitchingTest = Testing::SceneFixture;

// LoadScene runs inside the preload's completion handler, so the same scene is asked for again
// while its first request is just finishing. The listener on XScene is added first so that it
// cannot miss the event.
TEST_F(SwitchingTest, ASceneMayBeOpenedFromTheEndOfItsOwnPreload) {
    UseAssets({{"town/Town.scene", SceneOf("{}")}});
    PlayLua(R"(
        local opened = false
        Host.XScene.onComplete:Add(function() opened = true end)
        Host.AssetManagement.AssetUtility.PreLoadAsset("Town.scene").onComplete:Add(function()
            Host.XScene.LoadScene("Town.scene", 0)
        end)
        repeat coroutine.yield() until opened
    )");
}

TEST_F(SwitchingTest, AHundredSwitchesWithEffectsPlayingLeaveNothingBehind) {
    const std::string map = SceneOf(R"(
        {"name": "Sun", "components": {"Light": {}}},
        {"layer": "Floor", "position": [0, 9.5, 0], "components": {"BoxCollider": {"size": [40, 1, 40]},
            "MeshFilter": {"sharedMesh": "Cube.mesh"}, "MeshRenderer": {"sharedMaterials": ["Ground.mat"]}}},
        {"name": "Effects", "children": [{"components": {"SceneEffectLoad": {"templateName": "Fire"}}}]},
        {"components": {"BoxCollider": {}, "AutoJumpPoint": {"configCode": 1}}}, {"components": {"FogTrigger": {}}})",
                                    R"("SceneLighting": {"settings": {"sun": "Sun"}}, "XEnvironmentSetting": {},
        "XStreamScene": {"streamObjects": [{"assetName": "Mill.prefab", "bounds": {"center": [0, 12, 20], "extents": [2, 2, 2]}}]})");
    const std::string sparks = R"({"children": [{"components": {"ParticleSystem": {}, "ParticleRenderer": {}}}]})";
    UseAssets({{"shared/Ground.mat", R"({"shader": "X_Shader/B_Scene/terrain01"})"},
               {"effects/Fire.prefab", sparks},
               {"effects/Aura.prefab", sparks},
               {"parts/Mill.prefab", R"({"components": {"XStreamSceneObject": {}}})"},
               {"town/Town.scene", map},
               {"cave/Cave.scene", map}});
    // The fixture keeps every line of the log.
    AssetManager::LogEnabled = false;
    // Odd rounds open the cave and even ones the town, and the index restarts with each call.
    // Batches of 10 and 90 are both even, so both counts are taken in the town. Each round waits
    // until the streamed mill, the scene's particles and the aura's child exist; otherwise the
    // next switch would interrupt loads at varying points.
    RunLua(R"(
        local Effects = Host.BigWorld.PEffectManager
        Effects.Initialize()
        local hero, aura = spawn(1, 0, 10, 0), nil
        Manager.localEntity = hero
        function switch(times)
            for index = 1, times do
                local root = open(index % 2 == 0 and "Town.scene" or "Cave.scene").sceneRootTransform
                if aura then Effects.DeleteEffect(aura) end
                local effect = Effects.PlayEffect("Aura.prefab", hero.entityId)
                aura = effect.effectId
                while not (root:GetComponentInChildren(Host.XStreamSceneObject) and root:GetComponentInChildren(Engine.ParticleSystem, true) and
                           effect.transform.childCount > 0) do
                    coroutine.yield()
                end
            end
            frames(5)
        end
    )");
    const auto census = [&] {
        // Lua frees an object with a finalizer only in the cycle after the one that ran it, hence
        // two collections.
        lua().CollectGarbage();
        lua().CollectGarbage();
        return std::tuple(Counted::LiveCount(), OutstandingReferences(),
                          AssetBundleManager::Instance()->GetReferenceCount("shared.asset"));
    };
    const auto heapBytes = [] { return double(Memory::heapInUse()); };

    // The hero is not there in full until the visibility budget has first counted.
    PlayLua("seconds(4) switch(10)");
    // The first ten switches let caches and pools fill, so that the comparison starts from a
    // steady state.
    const auto afterTen = census();
    const double heapAfterTen = heapBytes();
    // One reference for each effect or streamed object in the current scene, however many switches
    // came before.
    EXPECT_THAT(OutstandingReferences(),
                testing::UnorderedElementsAre("Aura.prefab x1", "Fire.prefab x1", "Mill.prefab x1"));
    PlayLua("switch(90)");
    EXPECT_EQ(census(), afterTen);
    // Objects and references must match exactly, but heap bytes get five percent: 100 MB after ten
    // switches may become 105 MB.
    EXPECT_LE(heapBytes(), heapAfterTen * 1.05);
    RecordProperty("heap", fmt::format("{} to {}", heapAfterTen, heapBytes()));
}

} // namespace
