#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class CanvasGroup;
}

/// Makes its object's canvas group breathe between y and x of `alphaTween`, `speed` seconds each way with a pause of
/// `delay` before each, starting at y and going down first.
class XAlphaBreath : public Engine::Behaviour {
public:
    STORED Engine::Vector2 alphaTween = {1, 1};
    STORED float speed = 1;
    STORED float delay = 0;
    STORED bool interactable = false;
    STORED bool blocksRaycasts = false;
    STORED bool ignoreParentGroups = true;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<Engine::CanvasGroup> m_CanvasGroup;
    float m_Alpha = 1;
    bool isforward = false;
    float m_Elapsed = 0;
};
