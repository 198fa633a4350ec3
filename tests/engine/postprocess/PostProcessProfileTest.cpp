/*
 * Runs a Lua script that blends a volume's effect settings into a camera's layer and checks which
 * profiles survive DestroyProfile.
 */
#include "tests/support/LuaFixture.h"

namespace {

using PostProcessProfileTest = Testing::LuaFixture;

TEST_F(PostProcessProfileTest, ContentProfilesOutliveTheirVolumesAndRunTimeOnesDoNot) {
    // The weight of 0.25 takes the intensity a quarter of the way from 0 to 2, giving 0.5, while
    // the threshold is not overridden and keeps its 1. A new weight counts only after
    // UpdateVolumes. DestroyProfile empties the volume in the first case but leaves the content
    // profile alive, since others may use it; one made at run time is destroyed. Adding the same
    // settings twice returns the first ones, and a class that is no effect is refused with an
    // error.
    RunLua(R"(
        local Engine = Host.Engine
        local content = Engine.Templates.AssetFromSource("Dusk.asset", [[{"$type": "PostProcessProfile",
            "settings": [{"$type": "Engine.Bloom", "intensity": {"value": 2, "overrideState": true}}]}]])
        assert(not content.isMadeAtRunTime and content:GetSetting(Engine.Bloom).intensity.value == 2)
        assert(content:GetSetting(Engine.Bloom).enabled.value and not content:GetSetting(Engine.Bloom).threshold.overrideState)

        local go = Engine.SceneObject("Camera")
        go:AddComponent(Engine.Camera)
        local layer = go:AddComponent(Engine.PostProcessLayer)
        layer.volumeLayer = -1
        local volume = go:AddComponent(Engine.PostProcessVolume)
        volume.profile, volume.weight = content, 0.25
        layer:UpdateVolumes()
        local blended = layer:GetBlendedSettings(Engine.Bloom)
        -- Numbers are mixed by the share; a switch turns once the share is above nothing.
        assert(blended.intensity.value == 0.5 and blended.enabled.value and blended.threshold.value == 1)
        volume.weight = 0
        layer:UpdateVolumes()
        assert(not layer:GetBlendedSettings(Engine.Bloom).enabled.value)

        volume:DestroyProfile()
        assert(volume.profile == nil and Host.IsAlive(content))
        local made = Engine.PostProcessProfile()
        assert(made.isMadeAtRunTime and made:AddSettings(Engine.Bloom) == made:AddSettings(Engine.Bloom))
        volume.profile = made
        volume:DestroyProfile()
        assert(not Host.IsAlive(made))
        local ok, failure = pcall(function() Engine.PostProcessProfile():AddSettings(Engine.Camera) end)
        assert(not ok and tostring(failure):find("not a class of effect settings"), failure)
    )");
}

} // namespace
