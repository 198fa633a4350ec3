// A steady frame of the fight with all that keeps running in one: nothing is made or destroyed, so nothing allocates.

#include "bench/support/Bench.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/mapfight/MapFightFixture.h"

namespace {

// Overriding TestBody with nothing lets the test fixture be made as a plain local, which the bench
// then drives through PlayLua and Step.
class SteadyFight : public Testing::WithMapFight<Testing::WithFightersOnScreen> {
private:
    void TestBody() override {}
};

/// A story that loops for ever, switching a prop on and off.
void AddStory() {
    using namespace Engine;
    const Ref<ActivationTrack> shown = New<ActivationTrack>();
    shown->name = "shown";
    // The prop is shown from 0 to 1 and from 2 to 3 and hidden between, so a loop passes through
    // both switches.
    for (const double start : {0.0, 2.0}) {
        const Ref<TimelineClip> clip = New<TimelineClip>();
        clip->start = start;
        clip->duration = 1;
        clip->asset = New<ActivationPlayableAsset>();
        shown->clips.push_back(clip);
    }
    const Ref<TimelineAsset> asset = New<TimelineAsset>();
    asset->tracks = {shown};
    const Ref<PlayableDirector> director = SceneObject::Create("Story")->AddComponent<PlayableDirector>();
    // The component is added before it has an asset or bindings, so playing waits for the call to
    // Play at the end.
    director->playOnAwake = false;
    director->extrapolationMode = PlayableDirector::WrapMode::Loop;
    director->set_playableAsset(asset);
    // The binding goes by the track's name, so this key has to match the one given to the track
    // above.
    director->bindings->Set("shown", SceneObject::Create("Prop"));
    director->Play();
}

} // namespace

// The script fills the scene and lets it settle; then the story is added, ten steps pass, and a
// single step is counted.
BENCH(SteadyFightFrame) {
    SteadyFight fight;
    // Head bars arrive by callback, so the script waits for each before using it. The flare gets
    // two frames to start, which its maskCamera shows, before it is switched off. The closing 30
    // frames keep first-time work out of the count.
    fight.PlayLua(R"(
        awake()
        local crowd = {}
        for i = 1, 30 do
            crowd[i] = entity(1, "c" .. i)
            crowd[i].motionAgent:GetScript(5):Play()
        end
        for i = 1, 10 do
            local made
            Scene.MapftingAssets.instance:GetEntityHPBar(tostring(i), "head_bar.prefab", function(t) made = t end)
            await(function() return made end)
            local head = made:GetComponent(Scene.EntityHead)
            head.SceneCamera = Engine.Camera.main
            head:SetTarget(crowd[i].HeadBarTransfrom)
        end
        Scene.EntityHeadManager.instance:Start()
        local keyed = Host.RUdar.Fight.MapftingEffectsAssets.instance
        local function point(x, z)
            local t = Engine.SceneObject("end").transform
            t.position = Vector3(x, 1, z)
            return t
        end
        for i = 1, 10 do keyed:PlayBezierMove("hit_fx.prefab", point(0, i), point(4, i), 1, 1000, function() end) end
        Host.InputAuxiliary.RegisterKey(Engine.KeyCode.F1, function() end)

        local eye = Engine.Camera.main.sceneObject
        local capture = eye:AddComponent(Host.CameraResolution)
        local canvas = Engine.Templates.FromJson('{"components": {"Canvas": {}}}'):Instantiate()
        local blur = Engine.SceneObject("Blur")
        blur.transform.parent = canvas.transform
        capture.blurImage = blur:AddComponent(Engine.RawImage)
        capture.isCapture, capture.captureUpdate = true, true
        local flare = eye:AddComponent(Host.DiamondCrossFlare)
        flare.m_blurShader = Engine.Shader.Find("X_Shader/P_PosEffect/DiamondCrossBlur")
        flare.m_cutoffShader = Engine.Shader.Find("X_Shader/P_PosEffect/DiamondCrossCutoff")
        flare.m_blendShader = Engine.Shader.Find("X_Shader/P_PosEffect/DiamondCrossBlend")
        frames(2)
        assert(flare.maskCamera, "the flare started")
        flare.enabled = false
        frames(30))");
    AddStory();
    fight.Step(10);
    // The target is zero, so one allocation by any of these systems is enough to miss it.
    Bench::Report("allocations in a steady fight frame: crowd, heads, flights, a story",
                  double(Bench::Allocations([&] { fight.Step(); })), "", 0);
}
