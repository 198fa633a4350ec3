-- The scripts' handles on a story and its avatar directors.
local function on(component) return function() return Host.Engine.SceneObject("Story"):AddComponent(component) end end
return {
    { class = "Host.XStoryAvatarSimpleControl", member = "isPlayFinish", shape = "method", make = on(Host.XStoryAvatarSimpleControl) },
    { class = "Host.XTimelineAvatarSimpleControl", member = "isPlayFinish", shape = "method", make = on(Host.XTimelineAvatarSimpleControl) },
    { class = "Host.StoryComponent", member = "error", shape = "read-only", make = on(Host.StoryComponent) },
    { class = "Host.StoryComponent", member = "assetLoader", shape = "read-only", make = on(Host.StoryComponent) },
    { class = "Host.StoryComponent", member = "curObj", shape = "read-only", make = on(Host.StoryComponent) },
}
