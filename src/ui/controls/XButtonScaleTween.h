#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

namespace Engine {
class Selectable;
}

namespace XGUI {

/// Shrinks the control on its object while that is pressed. It does nothing without an enabled control.
class XButtonScaleTween : public Engine::Behaviour,
                          public Engine::PointerDownHandler,
                          public Engine::PointerUpHandler,
                          public Engine::PointerExitHandler {
public:
    /// The factor on the scale that `handleTarget` had when this was created.
    STORED float EndValue = 0.95f;
    STORED float Duration = 0.1f;
    STORED bool isEnable = true;
    /// What is scaled; by default the object itself.
    STORED Ref<Engine::Transform> handleTarget;

    /// A press ends with either the release or the exit.
    Engine::Callback<void()> onPointerDown;
    Engine::Callback<void()> onPointerUp;
    Engine::Callback<void()> onPointerExit;

    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerExit(const Ref<Engine::PointerEvent>& event) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Says whether it reacted.
    bool Animate(bool down);

    Engine::Vector3 orginScale;
    bool isdown = false;
    WeakRef<Engine::Selectable> target;
};

} // namespace XGUI
