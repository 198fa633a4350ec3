#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Scene.h"

namespace Engine {

enum class SceneLoadMode {
    /// Replaces every loaded scene and becomes the active one.
    Single,
    Additive,
};

/// The loaded scenes, and which of them is active: that is where new root objects go.
/// Shutting down clears the events.
class Scenes {
public:
    /// After the create and enable hooks of the scene's objects, before their start hooks.
    static inline Event<void(Ref<Scene> scene, SceneLoadMode mode)> onLoaded;
    static inline Event<void(Ref<Scene> scene)> onUnloaded;
    static inline Event<void(Ref<Scene> scene)> onActiveChanged;

    /// While no scene is loaded, asking makes an empty one named "Start".
    static Ref<Scene> active();
    static void set_active(const Ref<Scene>& scene);

    /// In the order they were loaded. Objects that survive scene loads are in none of them.
    static std::vector<Ref<Scene>> GetLoaded();
    /// The first loaded scene of that name, or none.
    static Ref<Scene> Find(const std::string& name);
    /// The scene of the objects that survive scene loads.
    static Ref<Scene> survivors();

    /// Adds an empty scene, without making it active and without raising onLoaded.
    static Ref<Scene> Create(std::string name);
    /// Turns template trees into a loaded scene. All of them are in place before the first hook runs.
    static Ref<Scene> Open(std::string name, const std::vector<Ref<SceneObject>>& roots, SceneLoadMode mode);
    /// Destroys the scene's objects inside this call. If it was active, the first remaining scene takes over.
    /// Harmless twice.
    static void Unload(const Ref<Scene>& scene);

private:
    static Ref<Scene> Make(std::string name);
    static void UnloadEverything();
};

} // namespace Engine
