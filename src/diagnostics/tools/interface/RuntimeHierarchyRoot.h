#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Button;
}

/// The root of a runtime hierarchy panel, which its child "Button_close" closes.
class RuntimeHierarchyRoot : public Engine::Behaviour {
public:
    /// Destroys the panel.
    void OnCloseClick();

private:
    void OnStart() override;

    Ref<Engine::Button> m_CloseButton;
};
