#pragma once

#include "engine/immediate/GUIStyle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/PointerEvent.h"

#include <optional>

/// Lists, in red on the right half of the screen, the interface elements under the pointer: while a finger is down, or
/// after a right-click with left Control held, for as long as Control stays down. The list's buttons do nothing.
class SelectedObjectHelper : public Engine::Behaviour {
public:
    /// The hits of the last look, front-most first.
    const std::vector<Engine::PointerHit>& raycastResult() const { return m_RaycastResult; }

private:
    void OnUpdate() override;
    void OnImmediateGui() override;

    std::optional<Engine::GUIStyle> m_ButtonGUIStyle;
    std::vector<Engine::PointerHit> m_RaycastResult;
};
