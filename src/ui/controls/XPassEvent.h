#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/ui/events/EventDispatch.h"

namespace XGUI {
class XScrollRect;
}

/// A transparent catcher laid over a screen: it notices every tap and hands it on to the object beneath, as if it
/// were not there. Each click is also reported through `onClick`.
///
/// The object beneath is the front-most hit behind the catcher itself, so a catcher never finds itself or anything in
/// front of it, however many catchers are stacked.
class XPassEvent : public Engine::Behaviour,
                   public Engine::PointerDownHandler,
                   public Engine::PointerUpHandler,
                   public Engine::PointerClickHandler,
                   public Engine::BeginDragHandler,
                   public Engine::DragHandler,
                   public Engine::EndDragHandler {
public:
    using CilckEvent = Engine::Event<void()>;

    CilckEvent onClick;
    /// Writes a log line for each step.
    STORED bool m_debug = false;
    /// Drags go on to the scroll views beneath; without it the catcher takes them and passes nothing.
    STORED bool isAll = false;
    /// Scales the catcher by the inverse of the narrow-screen factor when it starts.
    STORED bool isAdpat = true;
    /// `onClick` fires only for clicks that reached an object without an `XPreventClick`.
    STORED bool isPreventClick = false;
    /// A forwarded drag is in progress, during which clicks pass nothing.
    bool isDraging = false;
    /// The last scroll view that a drag went to.
    Ref<XGUI::XScrollRect> scroll;

    /// A click goes at once to every object beneath, with no other rule and without `onClick`.
    PROPERTY bool AllPenetrate() const { return isAllPenetrate; }
    void set_AllPenetrate(bool all) { isAllPenetrate = all; }
    /// Whether the blocking object is skipped, or ends the search with nothing.
    bool penetrate() const { return isPenetrate; }
    void set_penetrate(bool skip) { isPenetrate = skip; }
    /// The instance id of the blocking object; 0 for none.
    void SetBlockInstanceID(int InstanceID) { m_blockInstanceID = InstanceID; }

    /// The object beneath the pointer, or none.
    Ref<Engine::SceneObject> GetHitObjet(const Ref<Engine::PointerEvent>& eventData);
    /// Hands one click on, at the end of the frame, unless the press was on another object.
    void PassEvent(const Ref<Engine::PointerEvent>& eventData, Engine::EventKind kind);
    void PassEventAll(const Ref<Engine::PointerEvent>& eventData, Engine::EventKind kind);
    /// Hands a drag event at once to every scroll view beneath but the blocking one.
    void PassHitObjet(const Ref<Engine::PointerEvent>& eventData, Engine::EventKind kind);

    void OnPointerDown(const Ref<Engine::PointerEvent>& eventData) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& eventData) override;
    void OnPointerClick(const Ref<Engine::PointerEvent>& eventData) override;
    void OnBeginDrag(const Ref<Engine::PointerEvent>& eventData) override;
    void OnDrag(const Ref<Engine::PointerEvent>& eventData) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& eventData) override;

protected:
    void OnStart() override;
    void OnEnable() override { isDraging = false; }
    void OnDestroy() override { onClick.Clear(); }

private:
    /// The hits behind the catcher, front-most first, without the object that the event system picked.
    std::vector<Ref<Engine::SceneObject>> HitsBehind(const Ref<Engine::PointerEvent>& eventData) const;
    Engine::Routine ExecuteEvent(Ref<Engine::SceneObject> target, Ref<Engine::PointerEvent> eventData,
                                 Engine::EventKind kind);
    void Debug(const std::string& text) const;

    /// What was beneath at the last press.
    Ref<Engine::SceneObject> m_FirstHitGObj;
    STORED int m_blockInstanceID = 0;
    bool m_HasPassEvent = false;
    STORED SCRIPT_NAME("AllPenetrate") bool isAllPenetrate = false;
    STORED SCRIPT_NAME("penetrate") bool isPenetrate = true;
};

/// Marks an object whose clicks a catcher with `isPreventClick` passes on without firing its own `onClick`.
class XPreventClick : public Engine::Behaviour {};
