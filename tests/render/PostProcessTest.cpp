// Bloom control, post-processing volumes and the script render utilities, as scripts use them.

#include "engine/scene/Time.h"
#include "render/XShader.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;

namespace {

// Gives each test the script helpers it shares: a camera factory and a sorted list of map keys,
// sorted because pairs() promises no order.
class PostProcessTest : public Testing::LuaFixture {
protected:
    // Names assigned without "local" are script globals and outlive the RunLua call that made
    // them. Tests rely on this to carry objects from one chunk to the next across a Step, while
    // locals end with their chunk.
    PostProcessTest() {
        RunLua(R"(
            Engine, PP, Volumes = Host.Engine, Host.PostProcessUtility, Host.PostProcessVolumeUtility
            function camera(name)
                local object = Engine.SceneObject(name or "Camera")
                object:AddComponent(Engine.Camera)
                return object
            end
            function keys(map)
                local all = {}
                for key in pairs(map) do table.insert(all, key) end
                table.sort(all)
                return table.concat(all, " ")
            end
        )");
    }
};

// Two cameras differ in checkPostState alone. With it set, the layer goes off at levels 2 and 1
// and on at 3 and 5; without it, the layer keeps whatever state it was given. The volumeLayer of
// 513 is 512 + 1, two layer bits. Level 4 is set before the loop because the level starts at 2 and
// setting the same level again is not announced, so the first pass would otherwise change nothing.
TEST_F(PostProcessTest, BloomQualitySwitchesTheLayerByLevelOnlyWhenAskedTo) {
    RunLua(R"(
        local Quality = Host.QualityManager
        local checked, unchecked = camera(), camera()
        for _, go in ipairs({checked, unchecked}) do go:AddComponent(Engine.PostProcessLayer) end
        local quality = checked:AddComponent(Host.BloomQuality)
        local layer = checked:GetComponent(Engine.PostProcessLayer)
        assert(layer.volumeLayer == 513, layer.volumeLayer)
        quality.checkPostState = true
        Quality.SetQuality(4)
        local seen = {}
        for _, level in ipairs({2, 3, 1}) do
            Quality.SetQuality(level)
            table.insert(seen, tostring(layer.enabled))
        end
        assert(table.concat(seen, " ") == "false true false", table.concat(seen, " "))

        local other = unchecked:AddComponent(Host.BloomQuality)
        local untouched = unchecked:GetComponent(Engine.PostProcessLayer)
        untouched.enabled = false
        Quality.SetQuality(5)
        assert(not untouched.enabled and layer.enabled)

        -- A change of the stored switches refreshes; the same value does not.
        layer.enabled = false
        quality.bloomActive = true
        assert(not layer.enabled)
        quality.bloomActive = false
        assert(layer.enabled and other.bloom == nil and other.bloomPlus == nil)
    )");
}

// Initialising reaches child cameras too, even on an inactive object. The type handed in is stored
// one lower, so 2 becomes bloomType 1. Types 0 and 4 lie outside the accepted range and leave the
// stored 1 as it was.
TEST_F(PostProcessTest, ScriptsSetUpBloomQualityOnEveryCameraOfAnObject) {
    RunLua(R"(
        local Optimize = Host.XOptimizeUtility
        local root = camera("Root")
        local hidden = camera("Hidden")
        hidden.transform.parent = root.transform
        hidden:SetActive(false)
        Optimize.BloomQualityInit(root, true, 2, false)
        for _, go in ipairs({root, hidden}) do
            local quality = go:GetComponent(Host.BloomQuality)
            assert(quality.isUI and quality.bloomType == 1 and not quality.checkPostState)
        end
        for _, type in ipairs({0, 4}) do
            Optimize.BloomQualityInit(root, false, type, true)
            assert(root:GetComponent(Host.BloomQuality).bloomType == 1)
        end
        Optimize.BloomQualitySetPostState(hidden, false)
        assert(not hidden:GetComponent(Host.BloomQuality).checkPostState)

    )");
}

// A camera has one handle, whether it is reached through the object or its Camera component.
// SetVolumeLayer replaces the mask instead of adding to it: 528 is 512 + 16, so the former 1 is
// gone and the unknown name adds no bit. An empty volume name gets the first free key, which is
// why three unnamed volumes beside "key_1" become key_0, key_2 and key_3. Adding a taken name
// returns the existing volume and ignores the new arguments. Removing an empty name removes
// nothing, so one real removal leaves three of the four components.
TEST_F(PostProcessTest, HandlesKeepOneLayerAndNamedVolumesPerCamera) {
    RunLua(R"(
        local go = camera()
        local handle = PP.ApplyPPVToCamera(go)
        assert(PP.ApplyPPVToCamera(go:GetComponent(Engine.Camera)) == handle and go:TryGetPostProcessHandle() == handle)
        assert(handle.layer.volumeLayer == 1)
        handle:SetVolumeLayer({"UIModel", "Nope", "Water"})
        assert(handle.layer.volumeLayer == 528, handle.layer.volumeLayer)

        for _ = 1, 3 do handle:AddVolume("", true, 0) end
        assert(keys(handle.volumeMap) == "key_0 key_1 key_2")
        local other = PP.ApplyPPVToCamera(camera())
        local own = other:AddVolume("key_1", false, 5)
        assert(other:AddVolume("key_1", true, 9) == own and not own.isGlobal and own.priority == 5)
        for _ = 1, 3 do other:AddVolume("", true, 0) end
        assert(keys(other.volumeMap) == "key_0 key_1 key_2 key_3")

        other:RemoveVolume("")
        other:RemoveVolume("key_2")
        local found, volume = other:TryGetVolume("key_1")
        assert(found and volume == own and not other:TryGetVolume("key_2"))
        assert(#other.sceneObject:GetComponents(Engine.PostProcessVolume) == 3)

        go:Destroy()
    )");
    // The destroyed object has to pass through a frame before its handle is examined as invalid.
    Step();
    // Destroying a camera does not take its handle out of the map, so two entries are still
    // counted. The lookup with the dead object answers nil and removes the entry as it does so.
    // Live handles are removed explicitly, by their object.
    RunLua(R"(
        assert(PP.handleMap.Count == 2)
        for id, handle in pairs(PP.handleMap) do
            if not handle:IsValid() then assert(PP.TryGetPostProcessHandle(handle.sceneObject) == nil) end
        end
        assert(PP.handleMap.Count == 1)
        for id, handle in pairs(PP.handleMap) do PP.RemovePostProcessHandle(handle.sceneObject) end
        assert(PP.handleMap.Count == 0)
    )");
}

// Follows the settings on one volume through their life: shown at once, shown over time, switched
// off but kept, and removed from the profile. A duration of zero takes effect immediately and
// returns no sequence; a positive one returns the sequence that drives the values.
TEST_F(PostProcessTest, EffectsShowAndHideOnAVolume) {
    // Fixed steps of a tenth of a second make the state after a given number of seconds
    // repeatable.
    Time::set_steppedDelta(0.1);
    RunLua(R"(
        local handle = PP.ApplyPPVToCamera(camera())
        local volume = handle:AddVolume("blur", true, 0)
        assert(Volumes.DisplayRadialBlur(volume, 0.5, 0) == nil)
        local blur = Volumes.TryGetSetting(volume, Host.RadialBlur)
        assert(blur.lerpFactor.value == 0.5 and blur.leftLerpFactor.value == 0.5 and blur.enabled.value)
        assert(blur.blurFactor.overrideState and not blur.debug.overrideState)
        sequence = Volumes.DisplayRadialBlur(volume, 0.5, 1)
        assert(sequence ~= nil)
        shown = volume
    )");
    StepSeconds(1.0);
    // The tolerance leaves room for about one frame: a value that climbs 0.5 in a second moves
    // 0.05 per step of 0.1 s.
    RunLua(R"(
        local blur = Volumes.TryGetSetting(shown, Host.RadialBlur)
        assert(math.abs(blur.leftLerpFactor.value - 0.5) < 0.06, blur.leftLerpFactor.value)
    )");
    // By 2.2 seconds in total the sequence has run out. It leaves the factor at zero and the
    // effect disabled, but the settings stay in the profile.
    StepSeconds(1.2);
    // The second argument of the Hide calls decides what remains: false only disables the
    // settings, true takes them out of the profile. The threshold is compared within a tolerance
    // because 0.8 has no exact binary form.
    RunLua(R"(
        local volume = shown
        local blur = Volumes.TryGetSetting(volume, Host.RadialBlur)
        assert(blur.leftLerpFactor.value == 0 and not blur.enabled.value)
        assert(volume.profile:HasSettings(Host.RadialBlur))

        assert(Volumes.DisplayGrayscale(volume, false, 1) == nil)
        assert(not Volumes.TryGetSetting(volume, Host.GrayScale).enabled.value)
        assert(Volumes.DisplayGrayscale(volume, true, 1) ~= nil)
        Volumes.DisplayBloom(volume, 2, 0.8)
        local bloom = Volumes.TryGetSetting(volume, Engine.Bloom)
        assert(bloom.intensity.value == 2 and math.abs(bloom.threshold.value - 0.8) < 1e-6)
        Volumes.HideBloom(volume, false)
        assert(volume.profile:HasSettings(Engine.Bloom) and not bloom.enabled.value)
        Volumes.HideBloom(volume, true)
        assert(not volume.profile:HasSettings(Engine.Bloom))
        Volumes.HideRadialBlur(volume, true)
        assert(not volume.profile:HasSettings(Host.RadialBlur))
    )");
}

// Volumes are applied from low to high priority, each pulling the running result towards its own
// value by its weight. UpdateVolumes is called by hand, so the blend is checked without stepping a
// frame.
TEST_F(PostProcessTest, TheLayerBlendsVolumesByPriorityWeightAndDistance) {
    // For the local volume, the box of size 2 at z = 3 has its near face at z = 2, two units from
    // the camera at the origin. With a blend distance of 4 the weight is 1 - 2/4 = 0.5, and 3 + (7
    // - 3) * 0.5 = 5. With a distance of 1 the camera is out of reach and 3 remains. At z = 2.5
    // the camera is inside the box, the weight is 1 and the result is 7.
    RunLua(R"(
        local go = camera()
        local handle = PP.ApplyPPVToCamera(go)
        local layer = handle.layer
        local low, high = handle:AddVolume("low", true, 0), handle:AddVolume("high", true, 1)
        Volumes.DisplayBloom(high, 4, 1)
        Volumes.DisplayBloom(low, 2, 1)
        high.weight = 0.5
        layer:UpdateVolumes()
        local blended = layer:GetBlendedSettings(Engine.Bloom)
        -- From 0 to 2 by the lower volume, then half way to 4 by the higher one.
        assert(blended.intensity.value == 3 and blended.enabled.value, blended.intensity.value)

        -- A volume on a layer that the camera's layer does not see counts for nothing.
        local elsewhere = Engine.SceneObject("Elsewhere")
        elsewhere.layer = Engine.Layers.Find("Water")
        local foreign = elsewhere:AddComponent(Engine.PostProcessVolume)
        foreign.priority = 5
        Volumes.DisplayBloom(foreign, 100, 1)
        layer:UpdateVolumes()
        assert(layer:GetBlendedSettings(Engine.Bloom).intensity.value == 3)

        -- A local volume fades out over its blend distance outside its colliders.
        local place = Engine.SceneObject("Local")
        place.transform.position = Engine.Vector3(0, 0, 3)
        place:AddComponent(Engine.BoxCollider).size = Engine.Vector3(2, 2, 2)
        local near = place:AddComponent(Engine.PostProcessVolume)
        near.isGlobal, near.blendDistance, near.priority = false, 4, 2
        Volumes.DisplayBloom(near, 7, 1)
        layer:UpdateVolumes()
        local share = layer:GetBlendedSettings(Engine.Bloom).intensity.value
        assert(math.abs(share - 5) < 1e-4, share)
        near.blendDistance = 1
        layer:UpdateVolumes()
        assert(layer:GetBlendedSettings(Engine.Bloom).intensity.value == 3)
        go.transform.position = Engine.Vector3(0, 0, 2.5)
        layer:UpdateVolumes()
        assert(layer:GetBlendedSettings(Engine.Bloom).intensity.value == 7)
    )");
}

// Effects may be created before the shaders are registered. They then hold nil shaders and are
// filled in when the registry reports that it is done. One bloom is destroyed in between, so the
// report also meets an effect that no longer exists. Asking twice for the same effect on one
// object returns the first one.
TEST_F(PostProcessTest, ShaderAssignmentsWaitForTheRegistryAndSpareDestroyedEffects) {
    RunLua(R"(
        local Optimize, XShader = Host.XOptimizeUtility, Host.XShader
        assert(not XShader.isInitSuccessful)
        local first, gone = camera(), camera()
        local bloom = Optimize.CreateBloom(first)
        local unreal = Optimize.CreateCameraUnreal(first)
        local plus = Optimize.CreateBloomPlus(first)
        Optimize.CreateBloom(gone):Destroy()
        local layer, handle = Optimize.CreatePostLayer(first)
        assert(layer == handle.layer and layer.resources == nil)
        assert(Optimize.CreateBloom(first) == bloom and bloom.fastBloomShader == nil and plus.lensFlareShader == nil)
        first_, bloom_, unreal_, layer_ = first, bloom, unreal, layer
    )");
    // The flag goes up before the callback runs, so a handler that reads it already finds it true.
    XShader::isInitSuccessful = true;
    XShader::onShaderInitFinish();
    RunLua(R"(
        assert(bloom_.fastBloomShader.name == "X_Shader/P_PosEffect/FastBloom")
        assert(unreal_.shader.name == "X_Shader/P_PosEffect/PosEffectCameraUnreal")
        assert(layer_.resources.radiaBlur.name == "X_Shader/P_PosEffect/RadialBlur")
        assert(Host.PostProcessUtility.postProcessResources == layer_.resources)
        assert(Host.XOptimizeUtility.CreateBloomPlus(first_).brightPassFilterShader.name == "X_Shader/P_PosEffect/BrightPass")
    )");
}

// The environment object is inactive while its component is added and given a parameter set, and
// is switched on afterwards, so the component does not become active without a set. The volume
// begins with a different profile, which makes the later replacement visible.
TEST_F(PostProcessTest, AnEnvironmentVolumeTakesTheProfileOfTheCurrentSetEveryFifthFrame) {
    RunLua(R"(
        local profile = Engine.PostProcessProfile()
        local set = Host.XEnvironmentSetting.WeatherDayandnight()
        set.postProfile = profile
        local scene = Engine.SceneObject("Environment")
        scene:SetActive(false)
        environment = scene:AddComponent(Host.XEnvironmentSetting)
        environment.parameter = {set}
        scene:SetActive(true)
        environment:ChangeCheckEnvParameter()
        local go = camera()
        volume = go:AddComponent(Engine.PostProcessVolume)
        volume.profile = Engine.PostProcessProfile()
        go:AddComponent(Host.EnvPostVolume)
        expected = profile
    )");
    // Six frames in a row contain a fifth one wherever the count happens to stand.
    Step(6);
    EXPECT_TRUE(Eval<bool>("volume.profile == expected"));
    RunLua("environment.enabled = false");
    Step(6);
    // With no active environment the volume ends up without a profile; the one it had at first
    // does not come back.
    EXPECT_TRUE(Eval<bool>("volume.profile == nil"));
}

// The number format keeps the first five characters together and then puts a comma before each
// group of three, so a text of five or fewer stays unchanged. Cutting "ab😀c" at 3 yields "ab",
// because the emoji takes more than one unit and is left out whole instead of being split. The
// length helper counts that emoji once, which gives 4 for "a中b😀".
TEST_F(PostProcessTest, TextHelpersCountAsTheInterfaceDoes) {
    RunLua(R"(
        local Optimize = Host.XOptimizeUtility
        local cases = {
            {Optimize.FormatFightModulus("123456789"), "12345,678,9"}, {Optimize.FormatFightModulus("12345"), "12345"},
            {Optimize.FormatFightModulus("123456"), "12345,6"}, {Optimize.StrCutter("abcdef", 3), "abc"},
            {Optimize.StrCutter("abcdef", 6), "abcdef"}, {Optimize.StrCutter("ab😀c", 3), "ab"},
            {Optimize.GetGsubString("a[u]b[u]"), "a&b&"}, {tostring(Optimize.GetSubStringLen("a中b😀")), "4"},
        }
        for i, case in ipairs(cases) do assert(case[1] == case[2], i .. ": " .. case[1]) end
    )");
}

} // namespace
