#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"
#include "ui/XIEvent.h"

namespace Engine {
class VirtualButton;
}

namespace XGUI {

/// An on-screen button that holds a virtual axis at a value. Objects of one name share one virtual button, with the
/// axis and value of the first.
class XJoystickButton : public Engine::Behaviour,
                        public Engine::PointerDownHandler,
                        public Engine::PointerUpHandler,
                        public XIEvent {
public:
    /// The object's name when it was last enabled.
    std::string ButtonName;
    STORED std::string AxisName = "Horizontal";
    STORED float value = 0;
    Engine::Callback<void(bool isDown)> OnPointer;

    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& event) override;
    void ClearEvent() override { OnPointer = nullptr; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Engine::VirtualButton> m_VerticalVirtualButton;
};

} // namespace XGUI
