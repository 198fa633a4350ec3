/*
 * Keeps one list of lightmaps for all living SceneLighting components, in which each slot
 * remembers who added it. Creation appends slots and destruction turns them into gaps, dropping
 * only those at the end.
 */
#include "engine/render/SceneLighting.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

struct LightmapSlot {
    Ref<Texture2D> texture;
    /// Null in a gap.
    const SceneLighting* owner;
};

EngineStatic<std::vector<LightmapSlot>> s_Lightmaps;

} // namespace

int Lightmaps::count() {
    return int(s_Lightmaps->size());
}

Ref<Texture2D> Lightmaps::Get(int index) {
    return index >= 0 && index < count() ? (*s_Lightmaps)[size_t(index)].texture : nullptr;
}

void SceneLighting::OnCreate() {
    RenderSettings::Of(sceneObject()->scene()) = settings;
    for (const Ref<Texture2D>& lightmap : lightmaps) s_Lightmaps->push_back({lightmap, this});
}

void SceneLighting::OnDestroy() {
    // The others keep their indices, which renderers hold.
    std::vector<LightmapSlot>& slots = *s_Lightmaps;
    // With slots A A B, destroying A leaves two gaps and B at index 2; destroying B then empties
    // the list.
    for (LightmapSlot& slot : slots) {
        if (slot.owner == this) slot = {};
    }
    while (!slots.empty() && !slots.back().owner) slots.pop_back();
}

} // namespace Engine
