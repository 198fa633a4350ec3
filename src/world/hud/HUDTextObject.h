#pragma once

#include "world/hud/HUDTextGroup.h"

namespace XGUI {
class XMeshText;
}

namespace BigWorld {

/// One floating text, and the state of its flight, which its HUDTextGroup steps.
class HUDTextObject : public Engine::Counted {
public:
    /// The object must have an XMeshText.
    explicit HUDTextObject(Engine::SceneObject& go, int cameraIdx = 0);

    Ref<Engine::Transform> rectTransform;
    Ref<XGUI::XMeshText> text;
    int cameraIdx;

    /// The anchor, and where it was at the start.
    Ref<Engine::Transform> fllowTarget;
    Engine::Vector3 startPos;
    /// Game time.
    float startTime = 0;
    HUDTextGroup::Direction direction = HUDTextGroup::Direction::Up;
    Engine::Vector3 offset;
    /// Speed factors: two fixed ones, and a vertical one with its change per second.
    float movX = 0, movY = 0;
    float yquickness = 0, yquicknessScaleFactor = 0;
    /// The travel so far.
    float xcountervail = 0, ycountervail = 0;

    float alpha() const { return m_Alpha; }
    void set_alpha(float alpha);
    /// Whether its object or its text has been destroyed.
    bool IsNull() const { return !rectTransform || !text; }
    void Reset() { fllowTarget.Reset(); }

private:
    float m_Alpha = 0;
};

} // namespace BigWorld
