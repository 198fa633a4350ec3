/*
 * Checks how a quality level is stored, announced and turned into what an effect shows, and how
 * the frame-rate watchers respond to slow frames. Scripts drive the classes through Host and
 * assert inside Lua, while the C++ side controls the clock, the local cache and the expected
 * errors. A level set through QualityManager goes to its listeners and, if asked, to the cache,
 * from which it returns after a restart. The effect helpers either take a level as an argument or
 * follow the current one. The timing tests set a stepped delta before they advance, because that
 * delta is the frame rate the watchers see.
 */
#include "core/LocalCacheUtility.h"
#include "core/TimerManager.h"
#include "engine/scene/Time.h"
#include "render/FDeltaFPS.h"
#include "render/QualityManager.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;

namespace {

using QualityTest = Testing::LuaFixture;

// Two announcements come from four calls: the first SetQuality moves 2 to 4, and the first custom
// level repeats the same pair. The second pass sets equal values and stays silent.
TEST_F(QualityTest, LevelsAreAnnouncedOnceAndSurviveARestartWhenSaved) {
    RunLua(R"(
        local Quality, heard = Host.QualityManager, {}
        assert(Quality.currentLevel == 2 and Quality.lastLevel == 0 and Quality.qualityMap == nil)
        Quality.onChange:Add(function(last, current) table.insert(heard, last .. ">" .. current) end)
        Quality.onChangeEx:Add(function() table.insert(heard, "ex") end)
        for _ = 1, 2 do
            Quality.SetQuality(4, true, true)
            Quality.SetCustomQuality("WATER", 3, true)
        end
        assert(table.concat(heard, " ") == "2>4 ex 2>4 ex")
        Quality.SaveCustomQuality()
        Quality.SetCustomQuality("UNSAVED", 1, false)
        Quality.SetQuality(5, false, false)
    )");
    // "UNSAVED" was set after the save and without asking to be stored, so the cache holds WATER
    // alone. Level 5 was not stored either, and the restart finds 4.
    EXPECT_EQ(LocalCacheUtility::GetString("QualityManager.customLevels"), R"({"list":[{"name":"WATER","level":3}]})");
    Restart();
    RunLua(R"(
        local Quality = Host.QualityManager
        assert(Quality.GetCustomQuality("WATER", 5) == 3 and Quality.GetCustomQuality("UNSAVED", 5) == 5)
        assert(Quality.currentLevel == 4)
    )");
}

// The custom list breaks off after its opening bracket and cannot be parsed. The global level lies
// under its own key, so 3 is still read.
TEST_F(QualityTest, DamagedCustomLevelsAreLoggedAndTheGlobalLevelStays) {
    LocalCacheUtility::SaveInt(QualityManager::CACHEKEY, 3);
    LocalCacheUtility::SaveString(QualityManager::CACHEKEY_CUSTOM, "{\"list\":[");
    EXPECT_EQ(QualityManager::currentLevelInt(), 3);
    EXPECT_TRUE(TakeError("QualityManager::LoadSaveQuality"));
}

// A second row with the same id is refused with an error and the first row stays: level 4 gives 4,
// not 9. Without a level the current one, 2, is used. SetQualityValue does overwrite. Unknown ids
// and levels outside 1 to 5 give -1.
TEST_F(QualityTest, TheTableGivesOneValueForEachLevel) {
    RunLua(R"(
        local Table = Host.GlobalQualitySetting
        Table.AddQuality(7, 1, 2, 3, 4, 5)
        Table.AddQuality(7, 9, 9, 9, 9, 9)
        assert(Table.GetQuality(7, 4) == 4 and Table.GetQuality(7) == 2)
        Table.SetQualityValue(7, 10, 20, 30, 40, 50)
        assert(Table.GetQuality(7, 1) == 10 and Table.GetQuality(7, 5) == 50)
        assert(Table.GetQuality(7, 0) == -1 and Table.GetQuality(7, 6) == -1 and Table.GetQuality(8) == -1)
    )");
    EXPECT_TRUE(TakeError("重复的数据 id=7"));
}

// The digits stand for the children in order: High, Mid, Low, SHide. Entries without a key count
// from 1, so level 1 shows all four while level 2 shows the last two.
TEST_F(QualityTest, ParticleLayersFollowTheLevelThatIsHandedIn) {
    RunLua(R"(
        local template = Host.Engine.Templates.FromJson([[{"children": [{"layer": "Particle_High"},
            {"layer": "Particle_Mid"}, {"layer": "Particle_Low"}, {"layer": "Particle_SHide"}]}]])
        for level, expected in pairs({[0] = "0001", "1111", "0011", "0111", "1111", "1111"}) do
            local effect, shown = template:Instantiate(), ""
            Host.QualityCtrlUtilty.EffectQualityHandle(effect, level)
            for _, child in ipairs(effect.transform:GetChildren()) do
                shown = shown .. (child.sceneObject.activeSelf and 1 or 0)
            end
            assert(shown == expected, level .. ": " .. shown)
        end
    )");
}

// At the starting level 2 the high node is parked under disable_temp, and so is the low node
// marked hideScene. Arm stands at x = 5, so a node put back under the wrong parent would be
// noticed by its path or its local position.
TEST_F(QualityTest, TiersAboveTheLevelAreParkedAndReturnToTheirPlace) {
    RunLua(R"(
        local effect = Host.Engine.Templates.FromJson([[{
            "components": {"XEffectVisible": {
                "High_nodes": [{"transform": "Arm/Sparks"}],
                "Low_nodes": [{"transform": "Private", "hideScene": true}, {"transform": "Glow"}]}},
            "children": [{"name": "Arm", "position": [5, 0, 0], "children": [{"name": "Sparks", "position": [0, 1, 0]}]},
                         {"name": "Private"}, {"name": "Glow"}]}]]):Instantiate()
        local root, tiers = effect.transform, effect:GetComponent(Host.XEffectVisible)
        Host.QualityCtrlUtilty.MyEffectCtrl(effect)
        assert(root:Find("disable_temp/Sparks") and root:Find("disable_temp/Private") and root:Find("Glow"))
        tiers:UpdateAvatarQaulity(3)
        local sparks = root:Find("Arm/Sparks")
        assert(sparks.sceneObject.activeInHierarchy and sparks.localPosition == Host.Engine.Vector3(0, 1, 0))
        tiers.entityType = -1
        tiers:UpdateQaulity(4)
        assert(root:Find("Private").sceneObject.activeInHierarchy)
    )");
}

// Inactive children drop out of the list, and reduced caps are rounded up: at level 4 half of 7 is
// 3.5 and becomes 4. Each call starts from the original caps, since 4 follows a 5 and belongType
// -1 brings back 400, 200 and 7.
TEST_F(QualityTest, TheAgentHidesChildrenByNameAndCapsWhatIsLeft) {
    RunLua(R"(
        local story = Host.Engine.Templates.FromJson([[{"children": [{"name": "eff", "children": [
            {"name": "a_HIGH", "components": {"ParticleSystem": {"maxParticles": 400}}},
            {"name": "b_low_slow", "components": {"ParticleSystem": {"maxParticles": 200}}},
            {"name": "c_slow", "components": {"ParticleSystem": {"maxParticles": 7}}}]}]}]])
        local function caps(effect)
            local found = {}
            for _, system in ipairs(effect:GetComponentsInChildren(Host.Engine.ParticleSystem)) do
                table.insert(found, system.maxParticles)
            end
            return table.concat(found, " ")
        end
        local agent = story:Instantiate():AddComponent(Host.RUdar.Fight.ETQualityAgent)
        for _, case in ipairs({{0, 0, "70 3"}, {0, 1, "5"}, {0, 4, "200 100 4"}, {-1, 1, "400 200 7"}}) do
            agent.belongType = case[1]
            agent:ShowByQuality(case[2], false)
            assert(caps(agent) == case[3], caps(agent))
        end
        local cutScene = story:Instantiate()
        Host.QualityCtrlUtilty.CGEffectQualityCtrl(cutScene)
        assert(caps(cutScene) == "140 5", caps(cutScene))
    )");
}

TEST_F(QualityTest, TheWatchdogCallsEveryEightSlowSecondsAndIgnoresAPause) {
    RunLua("calls = 0; Host.FDeltaFPS.Instance.OnEvent = function() calls = calls + 1 end");
    TimerManager::AddFrame([](auto&&...) {});
    // An eighth of a second is exact in binary, so the sums hit 8 and 16 seconds without drift: no
    // call by 7.5, two by 17.5.
    Time::set_steppedDelta(1.0 / 8);
    StepSeconds(7.5);
    EXPECT_EQ(Eval<int>("calls"), 0);
    StepSeconds(10);
    EXPECT_EQ(Eval<int>("calls"), 2);

    Time::set_timeScale(0);
    Step(3);
    Time::set_timeScale(2);
    Time::set_steppedDelta(1.0 / 32);
    Step(2);
    // The time scale of 2 does not alter the measured rate; it is the inverse of the stepped
    // delta.
    EXPECT_EQ(FDeltaFPS::Instance()->Fps, 32);
    StepSeconds(9);
    EXPECT_EQ(Eval<int>("calls"), 2);
}

TEST_F(QualityTest, TheListenerCallsOncePerStartAndTheKeeperHoldsTheTargetRate) {
    RunLua(R"(
        local object = Host.Engine.SceneObject("Watch")
        calls, listener, keeper = 0, object:AddComponent(Host.XFPSListener), object:AddComponent(Host.FDeltaFPS2)
        listener.onLowFrame = function() calls = calls + 1 end
        listener:StartListen()
        keeper.Fps, keeper.Switch = 45, true
    )");
    Time::set_steppedDelta(1.0 / 30);
    StepSeconds(15);
    Time::set_steppedDelta(1.0 / 20);
    StepSeconds(10);
    EXPECT_EQ(Eval<int>("calls"), 0);
    // The rate stays low for another 30 seconds, yet one StartListen yields a single call.
    StepSeconds(30);
    EXPECT_EQ(Eval<int>("calls"), 1);
    EXPECT_EQ(Time::targetFrameRate(), 45);
}

} // namespace
