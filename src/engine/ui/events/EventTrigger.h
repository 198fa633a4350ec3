#pragma once

#include "engine/base/List.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/EventDispatch.h"

namespace Engine {

/// The listeners of an event trigger for one kind of event.
class TriggerEntry : public Counted {
public:
    STORED EventKind kind = EventKind::PointerClick;
    /// The pointer is none for selection and submit events.
    Event<void(const Ref<PointerEvent>& event)> callback;
};

/// Hands the events of its object to listeners. It handles every kind, so none goes on to the objects above.
class EventTrigger : public Behaviour,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public ScrollHandler,
                     public SelectionHandler,
                     public SubmitHandler {
public:
    /// Never none: after none was written, reading makes an empty list.
    Ref<List<Ref<TriggerEntry>>> triggers();
    void set_triggers(const Ref<List<Ref<TriggerEntry>>>& entries) { m_Triggers = entries; }
    /// Adds a listener to the first entry of that kind, which is made if there is none.
    void AddListener(EventKind kind, const Callback<void(const Ref<PointerEvent>& event)>& listener);

    void OnPointerEnter(const Ref<PointerEvent>& event) override { Raise(EventKind::PointerEnter, event); }
    void OnPointerExit(const Ref<PointerEvent>& event) override { Raise(EventKind::PointerExit, event); }
    void OnPointerDown(const Ref<PointerEvent>& event) override { Raise(EventKind::PointerDown, event); }
    void OnPointerUp(const Ref<PointerEvent>& event) override { Raise(EventKind::PointerUp, event); }
    void OnPointerClick(const Ref<PointerEvent>& event) override { Raise(EventKind::PointerClick, event); }
    void OnInitializePotentialDrag(const Ref<PointerEvent>& event) override {
        Raise(EventKind::InitializePotentialDrag, event);
    }
    void OnBeginDrag(const Ref<PointerEvent>& event) override { Raise(EventKind::BeginDrag, event); }
    void OnDrag(const Ref<PointerEvent>& event) override { Raise(EventKind::Drag, event); }
    void OnEndDrag(const Ref<PointerEvent>& event) override { Raise(EventKind::EndDrag, event); }
    void OnScroll(const Ref<PointerEvent>& event) override { Raise(EventKind::Scroll, event); }
    void OnSelect() override { Raise(EventKind::Select, nullptr); }
    void OnDeselect() override { Raise(EventKind::Deselect, nullptr); }
    void OnSubmit() override { Raise(EventKind::Submit, nullptr); }

protected:
    void OnDestroy() override;

private:
    void Raise(EventKind kind, const Ref<PointerEvent>& event);

    STORED SCRIPT_NAME("triggers") Ref<List<Ref<TriggerEntry>>> m_Triggers;
};

} // namespace Engine
