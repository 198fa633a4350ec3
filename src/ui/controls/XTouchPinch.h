#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

namespace XGUI {

/// Reports how the distance between the first two fingers on its object changes. It ignores the mouse.
class XTouchPinch : public Engine::Behaviour,
                    public Engine::ScrollHandler,
                    public Engine::PointerDownHandler,
                    public Engine::PointerUpHandler,
                    public Engine::DragHandler {
public:
    /// Smaller changes, in screen pixels, are dropped; they do not add up.
    STORED float deltaDisnatnce = 0.1f;
    /// Positive when the fingers close in.
    Engine::Callback<void(float change)> onPinch;

    /// Keeps the wheel from what lies behind.
    void OnScroll(const Ref<Engine::PointerEvent>& /*event*/) override {}
    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& event) override;
    void OnDrag(const Ref<Engine::PointerEvent>& event) override;

private:
    struct Finger {
        int id;
        Engine::Vector2 position;
    };

    /// The releases will not arrive.
    void OnDisable() override { m_Fingers.clear(); }
    float Spread() const { return (m_Fingers[0].position - m_Fingers[1].position).magnitude(); }

    std::vector<Finger> m_Fingers;
};

} // namespace XGUI
