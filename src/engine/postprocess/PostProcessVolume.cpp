/*
 * Keeps the list of enabled volumes that layers read, and works out how strongly each one counts
 * at a point. Volumes join the list in OnEnable and leave it in OnDisable.
 */
#include "engine/postprocess/PostProcessVolume.h"

#include "engine/base/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct Volumes {
    std::vector<PostProcessVolume*> active;
    uint64_t made = 0;
    // A buffer reused between calls to BlendFactor and emptied after each, so it holds no collider
    // alive.
    std::vector<Ref<Collider>> colliders;
};

EngineStatic<Volumes> s_Volumes;

} // namespace

PostProcessVolume::PostProcessVolume() : m_CreationOrder(s_Volumes->made++) {}

float PostProcessVolume::BlendFactor(const Vector3& point) const {
    const float share = Math::Clamp01(weight);
    if (isGlobal) return share;
    std::vector<Ref<Collider>>& colliders = s_Volumes->colliders;
    owner().GetComponents(colliders);
    // Stays infinite without an enabled collider, which makes the result 0.
    float nearest = INFINITY;
    for (const Ref<Collider>& collider : colliders)
        if (collider->enabled()) nearest = std::min(nearest, std::sqrt(collider->bounds().SqrDistance(point)));
    colliders.clear();
    if (nearest <= 0) return share;
    if (!(nearest < blendDistance)) return 0;
    // With a share of 0.8, a distance of 1 and a `blendDistance` of 4, this gives 0.6. Distance is
    // measured to the collider's bounds, not its exact shape.
    return share * (1 - nearest / blendDistance);
}

void PostProcessVolume::DestroyProfile() {
    if (profile && profile->isMadeAtRunTime()) profile->DestroyImmediate();
    profile = nullptr;
}

std::span<PostProcessVolume* const> PostProcessVolume::active() {
    return s_Volumes->active;
}

int PostProcessVolume::objectLayer() const {
    return owner().layer();
}

void PostProcessVolume::OnEnable() {
    s_Volumes->active.push_back(this);
}

void PostProcessVolume::OnDisable() {
    std::erase(s_Volumes->active, this);
}

} // namespace Engine
