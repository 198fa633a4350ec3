/*
 * Chooses controls by a raycast and replays the pointer's gesture on them. The choice is made when
 * it is first needed and kept in `hitObjs` until a click takes it, so a release reaches the
 * controls that were pressed even if the pointer has moved. Press and release first run the scale
 * feedback directly, then dispatch the event.
 */
#include "ui/controls/XGuidePass.h"

#include "engine/base/Log.h"
#include "engine/ui/events/EventSystem.h"
#include "ui/controls/PassingGuard.h"
#include "ui/controls/XButton.h"
#include "ui/controls/XButtonScaleTween.h"
#include "ui/controls/XJoystick.h"
#include "ui/controls/XNormalButton.h"
#include "ui/controls/XToggle.h"
#include "ui/controls/XTouchClick.h"

#include <utility>

using namespace Engine;

std::vector<Ref<SceneObject>> XGuidePass::GetHitObjet(const Ref<PointerEvent>& eventData) {
    const Ref<SceneObject> current = eventData->currentHit.sceneObject;
    curPassCount = passCount;
    std::vector<Ref<SceneObject>> targets;
    for (const PointerHit& hit : EventSystem::RaycastAll(eventData->position)) {
        const Ref<SceneObject>& object = hit.sceneObject;
        if (!object || object == current) continue;
        if (m_blockInstanceID != 0 && object->instanceId() == m_blockInstanceID) continue;
        // A disabled XButton is not ruled out here: it falls to the next test and still counts if
        // it carries one of the other controls.
        if (const Ref<XGUI::XButton> button = object->GetComponent<XGUI::XButton>(); button && button->enabled()) {
            targets.push_back(object);
            // With `passCount` 1, a front button that is also a catcher raises the limit to 2, so
            // the search goes on to one control behind it.
            if (object->GetComponent<XGuidePass>()) ++curPassCount;
        } else if (object->GetComponent<XGUI::XJoystick>() || object->GetComponent<XGUI::XToggle>() ||
                   object->GetComponent<XGUI::XNormalButton>() || object->GetComponent<XGUI::XTouchClick>()) {
            targets.push_back(object);
        } else {
            continue;
        }
        if (int(targets.size()) >= curPassCount) break;
    }
    return targets;
}

const std::vector<Ref<SceneObject>>& XGuidePass::Targets(const Ref<PointerEvent>& eventData) {
    // An empty result is kept too, so a gesture that found nothing is not searched again at its
    // release.
    if (!hitObjs) hitObjs = GetHitObjet(eventData);
    return *hitObjs;
}

void XGuidePass::ShowPress(const Ref<PointerEvent>& eventData, bool down) {
    for (const Ref<SceneObject>& target : Targets(eventData)) {
        const Ref<XGUI::XButtonScaleTween> feedback =
            target ? target->GetComponent<XGUI::XButtonScaleTween>() : nullptr;
        if (!feedback) continue;
        if (down)
            feedback->OnPointerDown(eventData);
        else
            feedback->OnPointerUp(eventData);
    }
}

void XGuidePass::OnPointerDown(const Ref<PointerEvent>& eventData) {
    ShowPress(eventData, true);
    PassEvent(eventData, Targets(eventData), EventKind::PointerDown);
}

void XGuidePass::OnPointerUp(const Ref<PointerEvent>& eventData) {
    ShowPress(eventData, false);
    PassEvent(eventData, Targets(eventData), EventKind::PointerUp);
}

void XGuidePass::OnPointerClick(const Ref<PointerEvent>& eventData) {
    // The gesture's targets go, also when a delivery fails.
    const std::vector<Ref<SceneObject>> targets = Targets(eventData);
    // `targets` has to be a copy, because Targets returns a reference into `hitObjs`, which this
    // line empties.
    hitObjs.reset();
    PassEvent(eventData, targets, EventKind::PointerClick);
}

void XGuidePass::PassEvent(const Ref<PointerEvent>& eventData, const std::vector<Ref<SceneObject>>& targets,
                           EventKind kind) {
    // An event that a target sends back here during a delivery is dropped, or it could go round
    // without end.
    if (m_HasPassEvent || isDraging) return;
    const XGUI::PassingGuard passing(m_HasPassEvent);
    for (const Ref<SceneObject>& target : targets) {
        if (!target) continue;
        if (m_debug) Log::Info("PassEvent你的组件的名字：" + target->name());
        EventDispatch::Send(target, kind, eventData);
    }
}
