#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

/// Copies the world pose of a node, named below `m_TargetObject` or given, every late step.
class XSFollowTransform : public Engine::Behaviour {
public:
    Ref<Engine::Transform> m_CacheTransform;
    STORED Ref<Engine::Transform> m_TargetObject;
    STORED Ref<Engine::Transform> m_TargetNodeNameObject;
    STORED std::string m_NodeName;
    bool m_isFristFrame = false;

private:
    void OnStart() override;
    void OnLateUpdate() override;
};
