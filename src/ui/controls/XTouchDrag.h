/*
 * Forwards the start, the moves and the end of a drag to three callbacks, one for each stage. It
 * keeps no state of the drag, so a listener that needs the path or the starting point takes it
 * from the event.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/events/PointerEvent.h"

namespace XGUI {

/// Hands the drags that begin on its object to callbacks.
class XTouchDrag : public Engine::Behaviour,
                   public Engine::BeginDragHandler,
                   public Engine::DragHandler,
                   public Engine::EndDragHandler {
public:
    using Handler = Engine::Callback<void(Ref<Engine::PointerEvent> event)>;

    Handler onDragBegin;
    Handler onDrag;
    Handler onDragEnd;

    void OnBeginDrag(const Ref<Engine::PointerEvent>& event) override { onDragBegin(event); }
    void OnDrag(const Ref<Engine::PointerEvent>& event) override { onDrag(event); }
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override { onDragEnd(event); }
};

} // namespace XGUI
