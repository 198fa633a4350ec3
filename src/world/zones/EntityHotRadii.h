#pragma once

#include "engine/base/List.h"

namespace BigWorld {

class GMEntity;

/// The distances around an entity within which the local player counts as near. Radius k of every entity belongs to
/// group k of GMEntityHotRadiusComponet.
class EntityHotRadii {
public:
    /// How many radii an entity gets when its first one is set.
    static int hotRadiusMaxCount;

    HOST_ONLY explicit EntityHotRadii(GMEntity& entity) : m_Entity(entity) {}
    EntityHotRadii(const EntityHotRadii&) = delete;

    /// Radius 0 takes the size of the body whenever that has loaded.
    bool autoSyncBodyHotRadius = false;
    /// None until one is set. A radius of 0 or less is not tested.
    const Ref<Engine::List<float>>& hotRadius() const { return m_Radii; }
    /// A bad index is logged.
    void HotRadius_SetRadius(int idx, float radius);
    /// Sets a radius to the width of the part's capsule, or else of the entity's own, at the part's scale.
    void Utility_SyncHotRadiusByPart(int partType, int hotIdx, bool isMainAvatar = true);

    HOST_ONLY void HotRadius_InitBodyRadius();
    HOST_ONLY void HotRadius_Update();
    /// Needs the entity's id, which leaves all groups.
    HOST_ONLY void HotRadius_Release();
    HOST_ONLY void HotRadius_Dispose() { m_Radii.Reset(); }

private:
    GMEntity& m_Entity;
    Ref<Engine::List<float>> m_Radii;
};

} // namespace BigWorld
