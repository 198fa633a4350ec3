#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace BigWorld {

class GMEntity;

/// Floats its object after the bone "fabao" of an entity's mount, or else of its body. It rests while the entity, that
/// body or its bone is missing.
class EntityFollow : public Engine::Behaviour {
public:
    /// Added to the bone's position on all three axes.
    STORED float mountPosY = 0;
    STORED float normalY = 0;
    /// Circles the bone at a distance of 2.
    STORED bool isRota = false;
    /// For the scripts' own use.
    STORED float distance = 1;

    Engine::Vector3 velocity;
    Engine::Vector3 pos;
    /// How far it circles per frame when near the bone, and when far from it.
    Engine::Quaternion normal_quat = Engine::Quaternion::Euler(0, 1, 0);
    Engine::Quaternion speed_quat = Engine::Quaternion::Euler(0, 2, 0);
    /// The bone's rotation when following began.
    Engine::Quaternion quat;
    Ref<Engine::Transform> target;
    Ref<Engine::Transform> targetBone;

    /// The entity's body must have loaded.
    void SetFollowTarget(int entityId);
    void Clear();

private:
    void OnLateUpdate() override;
    void OnDestroy() override { Clear(); }

    Engine::Vector3 Goal(const GMEntity& entity) const;

    int m_EntityId = -1;
};

} // namespace BigWorld
