#include "story/StoryComponent.h"
#include "engine/render/QualitySettings.h"
#include "render/GlobalQualitySetting.h"
#include "tests/story/StoryFixture.h"

namespace {

/// Notes the level-of-detail bias while its camera renders.
class BiasProbe : public Engine::CameraHook {
public:
    static inline float seen = 0;

private:
    void OnPreRender() override { seen = Engine::QualitySettings::lodBias; }
};

class StoryHost : public Testing::StoryFixture {
protected:
    StoryHost() : WithStory(Testing::StoryContent()) {
        RunLua(Testing::kStoryHelpers);
        RunLua(R"(
            function instances()
                local count = 0
                for _ in pairs(Host.AssetManagement.AssetCache.AllInstanceObjectMap) do count = count + 1 end
                return count
            end
            function host()
                local object = Engine.SceneObject("StoryHost")
                local story = object:AddComponent(Host.StoryComponent)
                story.events = {}
                story.onProgress = function(p) table.insert(story.events, "progress " .. p) end
                story.onComplete = function() table.insert(story.events, "complete") end
                return story, object
            end
        )");
    }
};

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

TEST_F(StoryHost, TheScrubBarShowsTheValueInTheSliderRangeAndIgnoresPointsOffTheBar) {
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

TEST_F(StoryHost, StoryCamerasLoseTheInterfaceLayerAndRenderWithTheTablesBias) {
    RunLua(R"lua(
        story = Engine.SceneObject("StoryHost"):AddComponent(Host.StoryComponent)
    )lua");
    PlayLua(R"lua(
        local done = false
        story.onComplete = function() done = true end
        story:LoadAsset("StoryCameras.prefab")
        await(function() return done end)
        camera = story.curObj.transform:Find("Cam"):GetComponent(Engine.Camera)
        assert(not Engine.Layers.Contains(camera.cullingMask, Engine.Layers.Find("GUI3DX")))
        assert(Engine.Layers.Contains(camera.cullingMask, Engine.Layers.Find("Default")))
        assert(camera:GetComponent(Host.StoryCameraEnv))
        story:ActiveStorySceneObject()
        frames(1)
    )lua");
    const auto camera = Eval<Ref<Engine::Camera>>("camera");
    camera->sceneObject()->AddComponent<BiasProbe>();
    for (const auto& [value, bias] : std::vector<std::pair<int, float>>{{20, 2.0f}, {10, 1.0f}, {-1, 1.0f}}) {
        GlobalQualitySetting::SetQualityValue(StoryCameraEnv::lodid, value, value, value, value, value);
        Engine::QualitySettings::lodBias = 0.5f;
        camera->Render();
        EXPECT_FLOAT_EQ(BiasProbe::seen, bias) << value;
        EXPECT_FLOAT_EQ(Engine::QualitySettings::lodBias, 0.5f);
    }
}

} // namespace
