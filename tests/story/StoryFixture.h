#pragma once

#include "engine/scene/Time.h"
#include "script/LuaEnvironment.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/Places.h"
#include "tests/support/TestCharacter.h"

#include <fstream>
#include <sstream>

namespace Testing {

/// The small story of tests/story/content, over the test character's parts. Its stage is an archive of its own, as
/// scenes are, and its films go to the packaged data folder's "Video", where stories play them from.
inline PackedContent::Sources StoryContent() {
    PackedContent::Sources files;
    for (const auto& entry : std::filesystem::directory_iterator(SourceFolder() / "tests/story/content")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string name = entry.path().filename();
        const char* folder = name.ends_with("BoneEffs.prefab") ? "playereffects/"
                             : name.ends_with(".scene")        ? "stage/"
                             : name.ends_with(".mp4")          ? "data/Video/"
                                                               : "story/";
        files[folder + name] = text.str();
    }
    files["scripts/game/main.lua"] = "";
    return TestCharacter(files);
}

/// A world with the story interface installed, the script host, a stepped clock of a quarter second, and in Lua:
///
///     timeline(tracks)              a new timeline asset with these root tracks
///     track(class, name, clips)     a track of that class; each clip is {start, duration, asset [, name]}
///     group(name, children)         a group track
///     director(asset)               a new director on an object "Story" that plays a copy of the asset
///     sent                          the story messages, as "NAME:code", since `sent = {}`
///     EventDefine, Dispatcher       the scripts' event table and dispatcher that the messages go through
/// For StoryContent: `load(name)` waits for an asset, `open(template)` gives a copy of a story with its avatar director
/// and director, `copies(story)` and `shown(story, name)` count its objects, and `part(type, fields)` is a part record.
inline constexpr const char* kStoryHelpers = R"(
        game = Host.XSInterface.gameInterface
        function load(name)
            local got
            game:LoadAsset(name, function(asset) got = asset end)
            await(function() return got ~= nil end)
            return got
        end
        function count(node, test)
            local found = test(node) and 1 or 0
            for i = 0, node.childCount - 1 do found = found + count(node:GetChild(i), test) end
            return found
        end
        function copies(story) return count(story.transform, function(t) return t.name:find(" [Timeline]", 1, true) end) end
        function shown(story, name)
            return count(story.transform, function(t) return t.name == name and t.sceneObject.activeInHierarchy end)
        end
        function open(template)
            local story = template:Instantiate()
            return story, story:GetComponent(Host.XStoryAvatarSimpleControl), story:GetComponent(Engine.PlayableDirector)
        end
        function part(type, fields)
            local info = Host.AvatarControlBehaviour.AvatarPartInfo()
            info.ptype, info.attType = type, -1
            for key, value in pairs(fields) do info[key] = value end
            return info
        end
    )";

template <class Fixture> class WithStory : public Fixture {
public:
    explicit WithStory(const PackedContent::Sources& content = {{"scripts/game/main.lua", ""}}) {
        Engine::Time::set_steppedDelta(0.25);
        this->UseAssets(content);
        // The script host brings a runtime of its own, which needs the world's helpers again.
        Engine::SceneObject::Create("Host")->AddComponent<LuaEnvironment>();
        this->RunLua(Fixture::kPrelude);
        this->RunLua(R"(
            local names = {"WAIT", "LOOP", "SKIP_A", "SKIP_B", "SKIP_C", "DO_ACTION", "STORY_END",
                           "FINISH_TOTALTIMELINE", "GO"}
            EventDefine, sent = {}, {}
            for id, name in ipairs(names) do EventDefine[name] = id end
            Dispatcher = {dispatchEvent = function(id, message, none)
                assert(message.isCSCall == true and none == nil)
                table.insert(sent, names[id] .. ":" .. math.tointeger(message.actionCode))
                if onMessage then onMessage(names[id], message.actionCode) end
            end}
            function timeline(tracks)
                local asset = Engine.TimelineAsset()
                asset.tracks = tracks
                return asset
            end
            function track(class, name, clips)
                local made = class()
                made.name = name
                local list = {}
                for _, c in ipairs(clips) do
                    local clip = Engine.TimelineClip()
                    clip.start, clip.duration, clip.asset, clip.displayName = c[1], c[2], c[3], c[4] or ""
                    table.insert(list, clip)
                end
                made.clips = list
                return made
            end
            function group(name, children)
                local made = Engine.GroupTrack()
                made.name, made.children = name, children
                return made
            end
            function director(asset)
                local object = Engine.SceneObject("Story")
                object:SetActive(false)
                local made = object:AddComponent(Engine.PlayableDirector)
                made.playOnAwake = false
                made.playableAsset = asset
                object:SetActive(true)
                return made
            end
        )");
    }
};

using StoryFixture = WithStory<SceneFixture>;

} // namespace Testing
