#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/EventDispatch.h"

#include <optional>
#include <vector>

/// The tutorial's full-screen catcher: it hands presses, releases and clicks to the interactive controls under the
/// pointer, up to `passCount` of them, and to nothing else. Drags end here.
class XGuidePass : public Engine::Behaviour,
                   public Engine::PointerDownHandler,
                   public Engine::PointerUpHandler,
                   public Engine::PointerClickHandler,
                   public Engine::DragHandler {
public:
    /// How many controls one gesture reaches. A button that is itself a guide catcher counts one more.
    STORED int passCount = 1;
    /// Writes a log line for each delivery.
    STORED bool m_debug = false;
    /// A gesture is passed only while this is false; enabling clears it.
    bool isDraging = false;

    /// The object with this instance id is never a target; 0 for none.
    void SetBlockInstanceID(int InstanceID) { m_blockInstanceID = InstanceID; }
    /// The controls under the pointer, front-most first: enabled buttons, joysticks, toggles, normal buttons and
    /// touch-click areas.
    std::vector<Ref<Engine::SceneObject>> GetHitObjet(const Ref<Engine::PointerEvent>& eventData);
    /// Delivers the event to each target that is still there, in order.
    void PassEvent(const Ref<Engine::PointerEvent>& eventData, const std::vector<Ref<Engine::SceneObject>>& targets,
                   Engine::EventKind kind);

    void OnPointerDown(const Ref<Engine::PointerEvent>& eventData) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& eventData) override;
    void OnPointerClick(const Ref<Engine::PointerEvent>& eventData) override;
    void OnDrag(const Ref<Engine::PointerEvent>& /*eventData*/) override {}

protected:
    void OnEnable() override { isDraging = false; }

private:
    /// The targets of this gesture, chosen at its first press and forgotten once its click has been passed.
    const std::vector<Ref<Engine::SceneObject>>& Targets(const Ref<Engine::PointerEvent>& eventData);
    void ShowPress(const Ref<Engine::PointerEvent>& eventData, bool down);

    STORED int m_blockInstanceID = 0;
    bool m_HasPassEvent = false;
    int curPassCount = 1;
    std::optional<std::vector<Ref<Engine::SceneObject>>> hitObjs;
};
