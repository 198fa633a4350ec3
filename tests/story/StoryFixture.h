#pragma once

#include "engine/scene/Time.h"
#include "script/LuaEnvironment.h"
#include "tests/scene/SceneFixture.h"

namespace Testing {

/// A world with the story interface installed, the script host, a stepped clock of a quarter second, and in Lua:
///
///     timeline(tracks)              a new timeline asset with these root tracks
///     track(class, name, clips)     a track of that class; each clip is {start, duration, asset [, name]}
///     group(name, children)         a group track
///     director(asset)               a new director on an object "Story" that plays a copy of the asset
///     sent                          the story messages, as "NAME:code", since `sent = {}`
///     EventDefine, Dispatcher       the scripts' event table and dispatcher that the messages go through
class StoryFixture : public SceneFixture {
public:
    StoryFixture() {
        Engine::Time::set_steppedDelta(0.25);
        UseAssets({{"scripts/game/main.lua", ""}});
        // The script host brings a runtime of its own, which needs the world's helpers again.
        Engine::SceneObject::Create("Host")->AddComponent<LuaEnvironment>();
        RunLua(kPrelude);
        RunLua(R"(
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

} // namespace Testing
