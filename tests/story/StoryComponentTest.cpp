#include "tests/story/StoryFixture.h"

namespace {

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

} // namespace
