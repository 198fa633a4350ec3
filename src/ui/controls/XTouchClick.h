#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/events/PointerEvent.h"

namespace XGUI {

/// Hands the presses, releases and clicks on its object to callbacks.
class XTouchClick : public Engine::Behaviour,
                    public Engine::PointerClickHandler,
                    public Engine::PointerDownHandler,
                    public Engine::PointerUpHandler {
public:
    using Handler = Engine::Callback<void(Ref<Engine::PointerEvent> event)>;

    Handler onClick;
    Handler onPointerDown;
    Handler onPointerUp;
    /// How many screen pixels a click may end from where it began; -1 for any.
    STORED float distance = -1;

    void OnPointerClick(const Ref<Engine::PointerEvent>& event) override {
        if (distance == -1 || (event->position - event->pressPosition).magnitude() <= distance) onClick(event);
    }
    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override { onPointerDown(event); }
    void OnPointerUp(const Ref<Engine::PointerEvent>& event) override { onPointerUp(event); }
};

} // namespace XGUI
