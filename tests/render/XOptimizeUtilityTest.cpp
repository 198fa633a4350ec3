/*
 * Checks how a number is written as text and how the utility treats a tree of scene objects with
 * active and inactive branches. The second test puts its own functions into RenderHooks, which are
 * shared by the whole program, so it must put them back before it ends. The scripts assert inside
 * Lua, and the C++ side checks the log.
 */
#include "engine/audio/AudioMixer.h"
#include "render/RenderHooks.h"
#include "tests/support/LuaFixture.h"

namespace {

using XOptimizeUtilityTest = Testing::LuaFixture;

// Seven significant digits survive, so 123456789 becomes 123456800 and a third becomes 0.3333333.
// Large values such as -3e9 are written out in full, while 1e20 and 0.00001 keep their exponent.
// The cases compare text, so NaN can be checked like the rest.
TEST_F(XOptimizeUtilityTest, FloatsShowWithoutExponentWhereADoubleCan) {
    RunLua(R"(
        local cases = {
            {123456789, "123456800"}, {1e8, "100000000"}, {0.5, "0.5"}, {-2.25, "-2.25"}, {1234567, "1234567"},
            {0.0001, "0.0001"}, {0.00001, "1E-05"}, {1e20, "1E+20"}, {-3e9, "-3000000000"}, {0, "0"},
            {1 / 3, "0.3333333"}, {math.huge, "Infinity"}, {-math.huge, "-Infinity"}, {0 / 0, "NaN"},
        }
        for _, case in ipairs(cases) do
            local text = Host.XOptimizeUtility.FloatToString(case[1])
            assert(text == case[2], tostring(case[1]) .. " gave " .. text)
        end
    )");
}

// Kept outside the test so that the hook's lambda can reach it without a capture; the test clears
// it when it is done.
Ref<Engine::AudioMixerGroup> s_Music;

TEST_F(XOptimizeUtilityTest, ObjectsAreDressedOnlyWhereTheyAreActiveAndUnset) {
    s_Music = New<Engine::AudioMixerGroup>("Music", nullptr);
    RenderHooks::getMixerGroup = [](const std::string& name) { return name == "Music" ? s_Music : nullptr; };
    // A program that links the profiler has a console to start; this one is to have none.
    void (*const console)() = std::exchange(RenderHooks::startDebugConsole, nullptr);
    // With an empty group name the object called "Music" gets its group and "Other" gets none, as
    // the object's own name is looked up. Naming the group then reaches "Other" too. The inactive
    // child stays untouched by both calls, and its bone chain stays enabled.
    RunLua(R"(
        local Engine, Optimize = Host.Engine, Host.XOptimizeUtility
        local root = Engine.SceneObject("Music")
        local function child(name, active)
            local object = Engine.SceneObject(name)
            object.transform.parent = root.transform
            object:SetActive(active)
            return object
        end
        local own, routed, asleep = root:AddComponent(Engine.AudioSource), child("Other", true), child("Asleep", false)
        local set = routed:AddComponent(Engine.AudioSource)
        local sleeping = asleep:AddComponent(Engine.AudioSource)
        Optimize.AudioMixerGroupInit(root, "")
        assert(own.outputGroup ~= nil and set.outputGroup == nil and sleeping.outputGroup == nil)
        Optimize.AudioMixerGroupInit(root, "Music")
        assert(set.outputGroup == own.outputGroup and sleeping.outputGroup == nil)

        local chain, resting = routed:AddComponent(Engine.BoneChain), asleep:AddComponent(Engine.BoneChain)
        Optimize.SecondaryBoneEnabled(root, false)
        assert(not chain.enabled and resting.enabled)
        assert(Optimize.InitSceneParticleQuality(root, false).async == false)
        Optimize.InitDebug()
    )");
    RenderHooks::getMixerGroup = nullptr;
    RenderHooks::startDebugConsole = console;
    s_Music = nullptr;
    EXPECT_TRUE(std::ranges::any_of(
        log(), [](const LogLine& line) { return line.text.find("no debug console") != std::string::npos; }));
}

} // namespace
