/*
 * Keeps the loaded scenes, the active one and the separate scene of the survivors, and takes
 * scenes through opening and unloading. The active and the survivors' scene are made when first
 * asked for. Lists and flags change before hooks and listeners run, so that these see the new
 * state and may call back in.
 */
#include "engine/scene/Scenes.h"

#include "engine/base/Error.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"

#include <algorithm>

namespace Engine {
namespace {

struct SceneList {
    std::vector<Ref<Scene>> loaded;
    Ref<Scene> active;
    Ref<Scene> survivors;
    bool awaitsShutdown = false;
};

EngineStatic<SceneList, ShutdownStage::Host> s_Scenes;

void ClearEvents() {
    Scenes::onLoaded.Clear();
    Scenes::onUnloaded.Clear();
    Scenes::onActiveChanged.Clear();
}

const ShutdownTask s_ClearEvents(ShutdownStage::Scenes, ClearEvents);
/// Again, for listeners that were added while shutting down.
const ShutdownTask s_ClearLateEvents(ShutdownStage::Facilities, ClearEvents);

} // namespace

Ref<Scene> Scenes::Make(std::string name) {
    // However many scenes are made, the task is registered once, until UnloadEverything lowers the
    // flag.
    if (!std::exchange(s_Scenes->awaitsShutdown, true)) Frame::AtNextShutdown(ShutdownStage::Scenes, UnloadEverything);
    return New<Scene>(std::move(name));
}

Ref<Scene> Scenes::Create(std::string name) {
    const Ref<Scene> scene = Make(std::move(name));
    s_Scenes->loaded.push_back(scene);
    return scene;
}

Ref<Scene> Scenes::active() {
    // Assigned directly, so a scene picked here raises no onActiveChanged.
    if (!s_Scenes->active) s_Scenes->active = s_Scenes->loaded.empty() ? Create("Start") : s_Scenes->loaded.front();
    return s_Scenes->active;
}

void Scenes::set_active(const Ref<Scene>& scene) {
    // The survivors' scene is not in this list either, so it can never become active.
    if (std::ranges::count(s_Scenes->loaded, scene) == 0) Fail("'{}' is not a loaded scene", scene->name());
    if (std::exchange(s_Scenes->active, scene) != scene)
        Guarded(nullptr, "Scenes.onActiveChanged", [&] { onActiveChanged(scene); });
}

std::vector<Ref<Scene>> Scenes::GetLoaded() {
    return s_Scenes->loaded;
}

Ref<Scene> Scenes::Find(const std::string& name) {
    for (const Ref<Scene>& scene : s_Scenes->loaded)
        if (scene->name() == name) return scene;
    return nullptr;
}

Ref<Scene> Scenes::survivors() {
    // Made without Create, which keeps it out of GetLoaded and Find.
    if (!s_Scenes->survivors) s_Scenes->survivors = Make("Survivors");
    return s_Scenes->survivors;
}

Ref<Scene> Scenes::Open(std::string name, const std::vector<Ref<SceneObject>>& roots, SceneLoadMode mode) {
    Scene::RequireRoots(roots);
    // Taken before Create, or the new scene would be unloaded with the old ones.
    const std::vector<Ref<Scene>> others = GetLoaded();
    const Ref<Scene> scene = Create(std::move(name));
    if (mode == SceneLoadMode::Single) {
        // Active before the others go, so root objects created by their destroy hooks land in the
        // new scene, and no old scene becomes active in between.
        set_active(scene);
        for (const Ref<Scene>& other : others) Unload(other);
    }
    scene->AdoptAll(roots);
    Guarded(nullptr, "Scenes.onLoaded", [&] { onLoaded(scene, mode); });
    return scene;
}

void Scenes::Unload(const Ref<Scene>& which) {
    // A reference of its own, because the erase or a hook may drop the one the caller passed.
    const Ref<Scene> scene = which;
    if (!scene->m_Loaded) return;
    if (scene == s_Scenes->survivors) Fail("the objects that survive scene loads cannot be unloaded");
    // Lowered before any hook runs, so that a nested Unload of the same scene returns at once.
    scene->m_Loaded = false;
    std::erase(s_Scenes->loaded, scene);
    if (scene == s_Scenes->active) {
        s_Scenes->active = nullptr;
        // The copy from GetLoaded keeps the scene referenced while listeners change the list.
        if (!s_Scenes->loaded.empty()) set_active(GetLoaded().front());
    }
    scene->DestroyObjects();
    Guarded(nullptr, "Scenes.onUnloaded", [&] { onUnloaded(scene); });
}

/// The survivors go last, being the services that the others' destroy hooks call. Whatever those hooks create lands in
/// a new scene, which asks for another round.
void Scenes::UnloadEverything() {
    s_Scenes->awaitsShutdown = false;
    for (const Ref<Scene>& scene : GetLoaded()) Unload(scene);
    // Handled here because Unload refuses the survivors.
    if (const Ref<Scene> survivors = std::move(s_Scenes->survivors)) {
        survivors->m_Loaded = false;
        survivors->DestroyObjects();
    }
}

} // namespace Engine
