/*
 * Repeats the raycast at the pointer and works on what lies behind the catcher. A press and its
 * release only play the scale feedback of the object beneath, which `m_FirstHitGObj` remembers;
 * the click then compares that object with the one beneath now, and a routine sends it on at the
 * end of the frame. Drags go another way, straight to the scroll views, and hold back the sending
 * of clicks while they last.
 */
#include "ui/controls/XPassEvent.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Waits.h"
#include "engine/ui/events/EventSystem.h"
#include "ui/UIAdpat.h"
#include "ui/controls/PassingGuard.h"
#include "ui/controls/XButtonScaleTween.h"
#include "ui/controls/XTouchClick.h"
#include "ui/lists/XScrollRect.h"

#include <utility>

using namespace Engine;

void XPassEvent::OnStart() {
    if (isAdpat) transform()->set_localScale(Vector3(1, 1, 1) / UIAdpat::AdpTargetScale());
}

std::vector<Ref<SceneObject>> XPassEvent::HitsBehind(const Ref<PointerEvent>& eventData) const {
    const std::vector<PointerHit> hits = EventSystem::RaycastAll(eventData->position);
    const Ref<SceneObject> current = eventData->currentHit.sceneObject;
    // Whatever lies in front of the catcher, or is part of it, would bring the event back to it.
    size_t first = 0;
    // The last hit that belongs to the catcher decides. For the hits A, catcher, its child, B,
    // `first` becomes 2 and then 3, which leaves B. If no hit belongs to the catcher, it stays 0
    // and the whole list counts.
    for (size_t i = 0; i < hits.size(); ++i)
        if (hits[i].sceneObject && hits[i].sceneObject->transform()->IsChildOf(transform())) first = i + 1;
    std::vector<Ref<SceneObject>> behind;
    for (size_t i = first; i < hits.size(); ++i)
        if (hits[i].sceneObject && hits[i].sceneObject != current) behind.push_back(hits[i].sceneObject);
    return behind;
}

Ref<SceneObject> XPassEvent::GetHitObjet(const Ref<PointerEvent>& eventData) {
    for (const Ref<SceneObject>& object : HitsBehind(eventData)) {
        const bool blocking = m_blockInstanceID != 0 && object->instanceId() == m_blockInstanceID;
        if (blocking && !isPenetrate) return nullptr;
        // The first object that is not blocking ends the search, so the blocking one matters only
        // when it comes before all others.
        if (!blocking) return object;
    }
    return nullptr;
}

void XPassEvent::OnPointerDown(const Ref<PointerEvent>& eventData) {
    const Ref<SceneObject> beneath = GetHitObjet(eventData);
    if (!beneath) return;
    m_FirstHitGObj = beneath;
    if (const Ref<XGUI::XButtonScaleTween> feedback = beneath->GetComponent<XGUI::XButtonScaleTween>())
        feedback->OnPointerDown(eventData);
}

void XPassEvent::OnPointerUp(const Ref<PointerEvent>& eventData) {
    if (!m_FirstHitGObj) return;
    // The feedback goes to the object that was pressed, not to what is beneath now, so it is
    // restored after the pointer has moved. The object is kept, because the click still needs it.
    if (const Ref<XGUI::XButtonScaleTween> feedback = m_FirstHitGObj->GetComponent<XGUI::XButtonScaleTween>())
        feedback->OnPointerUp(eventData);
}

void XPassEvent::OnPointerClick(const Ref<PointerEvent>& eventData) {
    if (isAllPenetrate)
        PassEventAll(eventData, EventKind::PointerClick);
    else
        PassEvent(eventData, EventKind::PointerClick);
}

void XPassEvent::PassEvent(const Ref<PointerEvent>& eventData, EventKind kind) {
    if (m_HasPassEvent) return;
    const XGUI::PassingGuard passing(m_HasPassEvent);
    const Ref<SceneObject> beneath = GetHitObjet(eventData);
    const Ref<SceneObject> pressed = std::exchange(m_FirstHitGObj, nullptr);
    // A mismatch also skips `onClick`. Without a remembered press there is nothing to compare, and
    // the click goes on.
    if (pressed && pressed != beneath) return Debug("按下与松开不是同一个对象，不传递事件");
    // An object with an XTouchClick, or a drag in progress, stops only the forwarding; `onClick`
    // below can still fire.
    if (beneath && !isDraging && !beneath->GetComponent<XGUI::XTouchClick>()) {
        Debug("你的组件的名字：" + beneath->name());
        StartRoutine(ExecuteEvent(beneath, eventData, kind));
    }
    // With `isPreventClick` off this fires even when nothing lies beneath.
    if (!isPreventClick || (beneath && !beneath->GetComponent<XPreventClick>())) onClick();
}

// The arguments are taken by value because the routine outlives the call that starts it. The
// target is checked again after the wait, since it may be gone by then.
Routine XPassEvent::ExecuteEvent(Ref<SceneObject> target, Ref<PointerEvent> eventData, EventKind kind) {
    co_await EndOfFrame();
    if (!target) co_return;
    Debug("穿透组件的名字：" + target->name());
    EventDispatch::Send(target, kind, eventData);
}

void XPassEvent::PassEventAll(const Ref<PointerEvent>& eventData, EventKind kind) {
    for (const Ref<SceneObject>& object : HitsBehind(eventData)) EventDispatch::Send(object, kind, eventData);
}

void XPassEvent::PassHitObjet(const Ref<PointerEvent>& eventData, EventKind kind) {
    // The flag follows the drag even when no scroll view is beneath.
    if (kind == EventKind::BeginDrag) isDraging = true;
    if (kind == EventKind::EndDrag) isDraging = false;
    // The search is made afresh for each drag event, so the views reached can change as the
    // pointer moves. With several views beneath, `scroll` ends as the rearmost.
    for (const Ref<SceneObject>& object : HitsBehind(eventData)) {
        if (m_blockInstanceID != 0 && object->instanceId() == m_blockInstanceID) continue;
        const Ref<XGUI::XScrollRect> view = object->GetComponent<XGUI::XScrollRect>();
        if (!view) continue;
        scroll = view;
        EventDispatch::Send(object, kind, eventData);
    }
}

void XPassEvent::OnBeginDrag(const Ref<PointerEvent>& eventData) {
    if (isAll) PassHitObjet(eventData, EventKind::BeginDrag);
}

void XPassEvent::OnDrag(const Ref<PointerEvent>& eventData) {
    if (isAll) PassHitObjet(eventData, EventKind::Drag);
}

void XPassEvent::OnEndDrag(const Ref<PointerEvent>& eventData) {
    if (isAll) PassHitObjet(eventData, EventKind::EndDrag);
}

void XPassEvent::Debug(const std::string& text) const {
    if (m_debug) Log::Info(text);
}
