#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

namespace XGUI {

/// Lets the player drag its element about its canvas, within half a screen of the canvas's middle.
class XDragHelper : public Engine::Behaviour,
                    public Engine::PointerDownHandler,
                    public Engine::DragHandler,
                    public Engine::PointerUpHandler,
                    public Engine::EndDragHandler,
                    public Engine::PointerEnterHandler,
                    public Engine::PointerExitHandler {
public:
    /// The canvas of the image on this object, or else the canvas on the parent.
    Ref<Engine::Transform> canvas;
    Ref<Engine::Transform> imgRect;
    /// The element's anchored position less the pointer's point on the canvas at the press.
    Engine::Vector2 offset;

    void OnPointerDown(const Ref<Engine::PointerEvent>& eventData) override;
    /// A point that cannot be found on the canvas puts the element back at `offset`.
    void OnDrag(const Ref<Engine::PointerEvent>& eventData) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& /*eventData*/) override { offset = {}; }
    void OnEndDrag(const Ref<Engine::PointerEvent>& /*eventData*/) override { offset = {}; }
    void OnPointerEnter(const Ref<Engine::PointerEvent>& /*eventData*/) override {}
    void OnPointerExit(const Ref<Engine::PointerEvent>& /*eventData*/) override {}

protected:
    void OnStart() override;

private:
    bool PointOnCanvas(const Ref<Engine::PointerEvent>& eventData, Engine::Vector2& point) const;
};

} // namespace XGUI
