/*
 * Keeps one set of surroundings for each scene asked about, made with defaults on first use and
 * dropped once the scene is gone or unloaded.
 */
#include "engine/render/RenderSettings.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"

#include <list>

namespace Engine {
namespace {

struct SceneSurroundings {
    WeakRef<Scene> scene;
    Surroundings surroundings;
};

// A list, because callers hold references to entries, which must stay put while others come and
// go.
EngineStatic<std::list<SceneSurroundings>> s_ByScene;

const FrameTask s_ForgetUnloaded(Phase::Destruction, [] {
    s_ByScene->remove_if([](const SceneSurroundings& entry) { return !entry.scene || !entry.scene->isLoaded(); });
});

} // namespace

Surroundings& RenderSettings::Current() {
    return Of(Scenes::active());
}

Surroundings& RenderSettings::Of(const Ref<Scene>& scene) {
    for (SceneSurroundings& entry : *s_ByScene) {
        if (entry.scene == scene) return entry.surroundings;
    }
    return s_ByScene->emplace_back(SceneSurroundings{scene, {}}).surroundings;
}

} // namespace Engine
