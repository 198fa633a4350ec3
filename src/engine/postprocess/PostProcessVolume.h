#pragma once

#include "engine/postprocess/PostProcessProfile.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

/// Lends its profile's settings to the cameras whose layer sees its object's layer. A global volume reaches every such
/// camera; a local one those whose trigger is inside one of its colliders, fading out over `blendDistance`.
class PostProcessVolume : public Behaviour {
public:
    PostProcessVolume();

    STORED bool isGlobal = true;
    /// Higher priorities are blended later, and so win.
    STORED float priority = 0;
    /// 0 to 1.
    STORED float weight = 1;
    /// In metres outside the colliders.
    STORED float blendDistance = 0;
    STORED Ref<PostProcessProfile> profile;

    /// The share that the volume has at `point`, weight included: 0 to 1.
    float BlendFactor(const Vector3& point) const;
    /// Destroys the profile if it was made at run time, and lets go of it either way; content stays loaded.
    void DestroyProfile();

    /// The enabled volumes on active objects, in the order they were made.
    HOST_ONLY static std::span<PostProcessVolume* const> active();
    HOST_ONLY uint64_t creationOrder() const { return m_CreationOrder; }
    HOST_ONLY int objectLayer() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    uint64_t m_CreationOrder;
};

} // namespace Engine
