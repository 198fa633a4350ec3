/*
 * Drives Host.StoryComponent and two helpers that work with it, the scrub bar and the camera
 * environment, from Lua scripts run inside a stepped world. StoryHost packs the story content with
 * a mixer and a prefab that can be broken, then adds Lua functions that create a host and count
 * live copies. A typical test attaches callbacks, calls LoadAsset, waits some frames, and inspects
 * curObj, error and the scene. Globals carry objects from one script to the next and on to C++,
 * where the camera test finishes by rendering directly.
 */
#include "story/StoryComponent.h"
#include "core/AssetDefine.h"
#include "core/TimerManager.h"
#include "engine/base/Files.h"
#include "engine/render/QualitySettings.h"
#include "media/audio/AudioManager.h"
#include "render/GlobalQualitySetting.h"
#include "tests/story/StoryFixture.h"

namespace {

/// Notes the level-of-detail bias while its camera renders.
class BiasProbe : public Engine::CameraHook {
public:
    // Static, so the test can read the last value without keeping a reference to the probe it
    // added.
    static inline float seen = 0;

private:
    // The bias has to be sampled in the middle of a render, because the test expects it to be back
    // at its earlier value once Render returns.
    void OnPreRender() override { seen = Engine::QualitySettings::lodBias; }
};

/// The story content with a mixer that has a group for background music and one for the stories' other sounds.
Testing::PackedContent::Sources WithMixer(Testing::PackedContent::Sources content) {
    // Alone in its archive, which the test damages.
    content["broken/Broken.prefab"] = R"({"name": "Broken"})";
    // No group is called Voice, so the sound Voice_01 exercises the fallback to CGEffect, while
    // BGM and UI are there to be matched by name.
    content["mixer/RUdarAudioMixer.mixer"] =
        R"({"name": "Master", "groups": [{"name": "BGM"}, {"name": "CGEffect"}, {"name": "UI"}]})";
    return content;
}

class StoryHost : public Testing::StoryFixture {
protected:
    // The mixer and the breakable prefab join the content before the base constructor packs it,
    // since the asset system is set up from that set.
    StoryHost() : WithStory(WithMixer(Testing::StoryContent())) {
        // The helpers look up the game interface as soon as they run, so they come after the base
        // constructor has built the world.
        RunLua(Testing::kStoryHelpers);
        // The instance map is keyed by object, so it is counted with pairs rather than the length
        // operator. Tests compare a count with one taken earlier instead of expecting zero. The
        // function host returns the component first and its object second, so callers that need
        // just the component can ignore the other.
        RunLua(R"(
            function instances()
                local count = 0
                for _ in pairs(Host.AssetManagement.AssetCache.AllInstanceObjectMap) do count = count + 1 end
                return count
            end
            function host()
                local object = Engine.SceneObject("StoryHost")
                return object:AddComponent(Host.StoryComponent), object
            end
        )");
    }
};

// The first load is asynchronous: done is still 0 when LoadAsset returns. The second finds the
// asset cached and finishes inside the call, with a single progress event of 1. It makes a new
// copy without giving back the old one, hence two more instances than before. An empty name also
// counts as a completion, the third, but leaves its reason in error. Two frames after Destory the
// count must be back where it started, which shows that the host kept track of both copies.
TEST_F(StoryHost, ALoadReportsProgressAndCompletionAndEveryCopyGoesBackWithTheHost) {
    PlayLua(R"lua(
        local before = instances()
        local events = {}
        local object = Engine.SceneObject("StoryHost")
        local story = object:AddComponent(Host.StoryComponent)
        story.onProgress = function(p) table.insert(events, p) end
        local done = 0
        story.onComplete = function() done = done + 1 end
        story:LoadAsset("StoryAvatar.prefab")
        assert(story.assetLoader and done == 0)
        await(function() return done == 1 end)
        assert(#events >= 2 and events[#events] == 1)
        local first = story.curObj
        assert(first and not first.activeSelf and first.name == "StoryAvatar")

        -- Now cached: inside the call, with the loader left alone.
        local loader = story.assetLoader
        events = {}
        story:LoadAsset("StoryAvatar.prefab")
        assert(done == 2 and #events == 1 and events[1] == 1 and story.assetLoader == loader)
        assert(story.curObj ~= first and instances() == before + 2)
        story:ActiveStorySceneObject()
        assert(story.curObj.activeSelf)

        story:LoadAsset("")
        assert(done == 3 and story.error == "m_AssetName is null ")
        story:Destory()
        frames(2)
        assert(instances() == before, instances() .. " against " .. before)
        assert(not Host.IsAlive(first))
    )lua");
}

// Each case gives a name, the expected error text, whether completion comes inside the call, and
// optionally a state to put the asset system in first. Waiting three more frames after completion
// would expose a second callback. The last progress value must not be 1, and a case with no
// progress at all passes too, because indexing an empty table gives nil.
TEST_F(StoryHost, AFailedLoadCompletesOnceInsideTheCallWhenNoLoadCanBeginElseInALaterFrame) {
    // The damaged archive has to be in the external folder before the script asks for
    // Broken.prefab, or that case would load normally.
    Engine::Files::WriteText(AssetManagement::AssetDefine::ExternalSDCardsPath() + "broken.asset", "damaged");
    // The good options are restored right after LoadAsset returns, so the bad state covers just
    // the start of the load and the next case begins from a working asset system. Broken.prefab
    // has an empty expected text, which a plain find matches in any string; for it the separate
    // check that error is not empty does the work.
    PlayLua(R"lua(
        local Assets = Host.AssetManagement.AssetManager.Instance
        local options = Assets.AssetLoaderOptions
        -- name, what error holds, whether onComplete comes before LoadAsset returns, and the asset system's state:
        -- its manifest not read yet, so that it has no loader for any name, or not even initialised, so that it raises
        local states = {unread = function() Assets:Initialize(Host.GameLoaderOptions()) end,
                        uninitialised = function() Assets:Initialize(nil) end}
        for _, case in ipairs({{"", "m_AssetName is null ", true},
                               {"StoryAvatar.prefab", "asset is null StoryAvatar.prefab", true, "unread"},
                               {"StoryAvatar.prefab", "the asset manager is not initialised", false, "uninitialised"},
                               {"Nowhere.prefab", "Nowhere.prefab", false}, {"Broken.prefab", "", false}}) do
            local name, text, atOnce, state = table.unpack(case)
            local story = host()
            local done, progress = 0, {}
            story.onComplete = function() done = done + 1 end
            story.onProgress = function(p) progress[#progress + 1] = p end
            if state then states[state]() end
            story:LoadAsset(name)
            Assets:Initialize(options)
            assert(done == (atOnce and 1 or 0), name)
            if atOnce then assert(story.error == text, story.error) end
            await(function() return done > 0 end)
            frames(3)
            assert(done == 1 and story.curObj == nil and story.error ~= "", name)
            assert(story.error:find(text, 1, true), story.error)
            assert(progress[#progress] ~= 1)
            story:Destory()
        end

        -- An empty name needs no routine, so a hidden host hears of it too.
        local story, object = host()
        object:SetActive(false)
        local done = 0
        story.onComplete = function() done = done + 1 end
        story:LoadAsset("")
        assert(done == 1 and story.error == "m_AssetName is null ")
    )lua");
    // This message belongs to the case whose manifest is unread, and is taken by its exact text
    // before the rest are drained.
    EXPECT_TRUE(TakeError("资源不存在 assetName=StoryAvatar.prefab"));
    // The wording of the remaining errors is left open; at least one must have been reported.
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(StoryHost, TheScrubBarShowsTheValueInTheSliderRangeAndIgnoresPointsOffTheBar) {
    // Pivot and anchors at zero put the bar's lower left corner at the canvas origin, so an
    // event's x is also the distance along the bar. The height of 10 is the middle of its 20.
    PlayLua(R"lua(
        local canvas = Engine.SceneObject("Canvas"):AddComponent(Engine.Canvas)
        local bar = Engine.SceneObject("Bar")
        bar.transform.parent = canvas.transform
        bar.transform:AddRect()
        bar.transform.pivot = Engine.Vector2(0, 0)
        bar.transform.anchorMin, bar.transform.anchorMax = Engine.Vector2(0, 0), Engine.Vector2(0, 0)
        bar.transform.sizeDelta = Engine.Vector2(300, 20)
        bar.transform.anchoredPosition = Engine.Vector2(0, 0)
        local helper = bar:AddComponent(Host.TimeLineHelper)
        local knob = Engine.SceneObject("Knob")
        knob.transform.parent = bar.transform
        knob.transform:AddRect()
        knob.transform.sizeDelta = Engine.Vector2(10, 10)
        helper.target = knob.transform
        helper.text = Engine.SceneObject("Value"):AddComponent(Engine.Text)
        helper.slider = Engine.SceneObject("Slider"):AddComponent(Engine.Slider)
        helper.slider.minValue, helper.slider.maxValue = 0, 60
        frames(1)
        local function at(x)
            local event = Engine.PointerEvent()
            event.position = Engine.Vector2(x, 10)
            helper:OnDrag(event)
        end
        at(150)
        assert(helper.text.text == "30.00", helper.text.text)
        near(knob.transform.anchoredPosition.x, 150, 0.001)
        assert(helper.slider.value == 0)
        at(-1)
        at(301)
        assert(helper.text.text == "30.00")
        near(knob.transform.anchoredPosition.x, 150, 0.001)
        helper:OnPointerDown((function() local e = Engine.PointerEvent() e.position = Engine.Vector2(75, 10) return e end)())
        assert(helper.text.text == "15.00", helper.text.text)
    )lua");
}

// SetAttachTarget is called before anything is loaded and again before there is a local player,
// and neither call may fail. Once both exist, the player copies the node's position and rotation
// in each checked frame, including after the node moves.
TEST_F(StoryHost, ThePlayerFollowsTheNodeItIsTiedToUntilAPathFindsNoneOrTheHostGoes) {
    // The ground box is 1 high and centred on the origin, so its top, where a released player must
    // land, is at 0.5. When the path is lost, the node moves on to x = 9 while the player stays at
    // 6, which proves the tie is cut. The pitch of 30 goes and the yaw of 90 stays.
    PlayLua(R"lua(
        local ground = Engine.SceneObject("Ground")
        ground.layer = Engine.Layers.Find("Floor")
        ground:AddComponent(Engine.BoxCollider).size = Engine.Vector3(100, 1, 100)
        local story, object = host()
        story:SetAttachTarget("Cam")
        story:LoadAsset("StoryCameras.prefab")
        await(function() return story.curObj ~= nil end)
        story:SetAttachTarget("Cam")
        frames(1)
        local hero = spawn(1, 0, 0.5, 0)
        Manager.localEntity = hero
        story:ActiveStorySceneObject()
        local node = story.curObj.transform:Find("Cam")
        node.position, node.rotation = Engine.Vector3(3, 4, 5), Engine.Quaternion.Euler(30, 90, 0)
        story:SetAttachTarget("Cam")
        frames(1)
        assert(hero.transform.position == Engine.Vector3(3, 4, 5))
        node.position = Engine.Vector3(6, 4, 5)
        frames(1)
        assert(hero.transform.position == Engine.Vector3(6, 4, 5))
        local euler = hero.transform.eulerAngles
        near(euler.x, 30, 0.01) near(euler.y, 90, 0.01)

        -- A path that finds nothing lets go: the player drops onto the ground and keeps only its yaw.
        story:SetAttachTarget("Nowhere")
        node.position = Engine.Vector3(9, 4, 5)
        frames(1)
        local p = hero.transform.position
        near(p.x, 6, 0.001) near(p.y, 0.5, 0.01) near(p.z, 5, 0.001)
        euler = hero.transform.eulerAngles
        near(euler.x, 0, 0.01) near(euler.y, 90, 0.01)

        story:SetAttachTarget("Cam")
        frames(1)
        near(hero.transform.position.x, 9, 0.001)
        story:Destory()
        frames(1)
        p = hero.transform.position
        near(p.x, 9, 0.001) near(p.y, 0.5, 0.01)
    )lua");
}

TEST_F(StoryHost, SoundsTakeTheirMixerGroupsAndStoryCamerasLoseTheInterfaceLayerAndRenderWithTheTablesBias) {
    // The sounds are matched against the mixer's groups during the load, so audio has to be ready
    // before LoadAsset is called.
    TimerManager::AddRoutine(AudioManager::Init());
    ASSERT_TRUE(StepUntil(AudioManager::isInitSuccessful));
    RunLua(R"lua(
        story = Engine.SceneObject("StoryHost"):AddComponent(Host.StoryComponent)
    )lua");
    // The camera is left in a global, because the C++ below fetches it by that name after this
    // script has ended.
    PlayLua(R"lua(
        local done = false
        story.onComplete = function() done = true end
        story:LoadAsset("StoryCameras.prefab")
        await(function() return done end)
        local function group(name)
            local output = story.curObj.transform:Find(name):GetComponent(Engine.AudioSource).outputGroup
            return output and output.name
        end
        -- A name's prefix picks the group when the mixer has one of that name; the stories' group takes the rest.
        assert(group("BGM_01") == "BGM" and group("Voice_01") == "CGEffect" and group("_x") == "CGEffect")
        assert(group("UI") == "UI", "a name without an underscore is its own prefix")
        assert(group("BGM_02") == nil, "a hidden object's sound is left alone")

        camera = story.curObj.transform:Find("Cam"):GetComponent(Engine.Camera)
        assert(not Engine.Layers.Contains(camera.cullingMask, Engine.Layers.Find("GUI3DX")))
        assert(Engine.Layers.Contains(camera.cullingMask, Engine.Layers.Find("Default")))
        assert(camera:GetComponent(Host.StoryCameraEnv))
        story:ActiveStorySceneObject()
        frames(1)
    )lua");
    const auto camera = Eval<Ref<Engine::Camera>>("camera");
    // The probe is added once the script has confirmed that the camera already carries its
    // StoryCameraEnv.
    camera->sceneObject()->AddComponent<BiasProbe>();
    // The table holds tenths: 20 gives a bias of 2.0 and 10 gives 1.0. A value of -1 must give
    // 1.0, neither -0.1 nor the 0.5 that was set outside the render.
    for (const auto& [value, bias] : std::vector<std::pair<int, float>>{{20, 2.0f}, {10, 1.0f}, {-1, 1.0f}}) {
        // The same number fills all five values, so the result does not depend on which of them is
        // read.
        GlobalQualitySetting::SetQualityValue(StoryCameraEnv::lodid, value, value, value, value, value);
        // 0.5 differs from each expected bias, so the probe's reading proves the override and the
        // check after the render proves the restoration.
        Engine::QualitySettings::lodBias = 0.5f;
        camera->Render();
        EXPECT_FLOAT_EQ(BiasProbe::seen, bias) << value;
        EXPECT_FLOAT_EQ(Engine::QualitySettings::lodBias, 0.5f);
    }
}

} // namespace
