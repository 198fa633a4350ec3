#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <optional>

namespace Engine {

class Transform;

/// A ball that swinging bones stay out of, such as a head under hair.
struct SpringCollider {
    Ref<Transform> transform;
    float radius = 0.1f;
};

/// The solver behind SpringBones and BoneChain: the tip of each bone is a mass on a spring to where the animation puts
/// it, and the bone turns to point at it. It runs among the late hooks. Disabling it gives the bones back.
class SecondaryMotion : public Behaviour {
public:
    /// The pull towards the animated pose, per second squared.
    STORED float stiffness = 120;
    /// The loss of velocity, per second.
    STORED float damping = 8;
    /// A world acceleration.
    STORED Vector3 gravity;
    STORED std::vector<SpringCollider> colliders;

protected:
    /// The first bone of each chain. Read when the component is enabled or the hierarchy below it changes.
    virtual std::vector<Ref<Transform>> ChainRoots() const = 0;

private:
    /// A bone that swings about its own origin; its first child marks its tip.
    struct Joint {
        Ref<Transform> bone;
        Ref<Transform> child;
        Vector3 tip;
        Vector3 velocity;
        /// The local rotation before and after the last solve.
        Quaternion animated;
        Quaternion written;
    };

    void OnDisable() override;
    void OnLateUpdate() override;

    void CollectJoints();
    void RestoreAnimatedPose();
    void Swing(Joint& joint, float seconds) const;
    Vector3 PushOutOfColliders(Vector3 point) const;

    /// Parents before their children.
    std::vector<Joint> m_Joints;
    std::optional<std::uint32_t> m_TreeVersion;
};

/// Swings several chains of a model, such as hair and a skirt, from one component on the model's root.
class SpringBones : public SecondaryMotion {
public:
    STORED std::vector<Ref<Transform>> roots;

private:
    std::vector<Ref<Transform>> ChainRoots() const override { return roots; }
};

/// Swings one bone and everything below it. A model may carry several, each with its own settings.
class BoneChain : public SecondaryMotion {
public:
    STORED Ref<Transform> root;

private:
    std::vector<Ref<Transform>> ChainRoots() const override { return {root}; }
};

} // namespace Engine
