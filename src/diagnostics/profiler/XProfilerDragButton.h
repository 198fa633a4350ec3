#pragma once

#include "engine/ui/controls/Button.h"

/// A button that can also be dragged; the release that ends a drag is no click.
class XProfilerDragButton : public Engine::Button, public Engine::DragHandler, public Engine::EndDragHandler {
public:
    bool isDrag = false;
    /// Called with every drag event; owners chain their handlers onto it.
    Engine::Callback<void(Ref<Engine::PointerEvent> event)> onDrag;

    void OnPointerClick(const Ref<Engine::PointerEvent>& event) override;
    void OnDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override;

private:
    void OnDestroy() override;
};
