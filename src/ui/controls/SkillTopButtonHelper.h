#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"

/// Lets the button on its object fold a panel away and back, and turns an arrow to match.
class SkillTopButtonHelper : public Engine::Behaviour {
public:
    /// Whether `tweenRect` slides between the two positions; otherwise `m_ActiveObject` is switched.
    STORED bool isTween = false;
    STORED Ref<Engine::Transform> tweenRect;
    STORED Engine::Vector2 hidePos;
    STORED Engine::Vector2 showPos;
    STORED Engine::Vector3 arrowHideAngle;
    STORED Engine::Vector3 arrowShowAngle;

private:
    void OnStart() override;
    void Flip();
    void Slide();
    void Switch();

    STORED bool m_Hide = false;
    STORED Ref<Engine::Transform> m_Arrow;
    STORED Ref<Engine::SceneObject> m_ActiveObject;
};
