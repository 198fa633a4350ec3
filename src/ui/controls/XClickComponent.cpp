/*
 * Polls the input each frame for a click and raises the close event when the selected object
 * belongs neither to this object nor to the ignore list. The test looks at the event system's
 * selection, not at the pointer's position.
 */
#include "ui/controls/XClickComponent.h"

#include "engine/host/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/events/EventSystem.h"

using namespace Engine;

namespace XGUI {
namespace {

Ref<SceneObject> Selected() {
    const Ref<EventSystem> events = EventSystem::current();
    return events ? events->selectedObject() : nullptr;
}

bool FirstTouchIs(TouchPhase phase) {
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == phase;
}

} // namespace

Ref<List<Ref<SceneObject>>> XClickComponent::ingoreList() {
    if (!m_IngoreList) m_IngoreList = New<List<Ref<SceneObject>>>();
    return m_IngoreList;
}

void XClickComponent::OnUpdate() {
    if (!IsEnable) return;
    if (Device::platform() == DevicePlatform::Desktop) {
        if (Input::GetMouseButtonDown(0) || FirstTouchIs(TouchPhase::Ended)) TestOutside();
    } else if (FirstTouchIs(TouchPhase::Began) && Selected()) {
        TestOutside();
    }
}

void XClickComponent::TestOutside() {
    // With nothing selected the click counts as outside. This happens only on the desktop path,
    // since the other one requires a selection.
    const Ref<SceneObject> selected = Selected();
    if (selected && IsInside(selected)) return;
    m_closeFunc();
}

bool XClickComponent::IsInside(const Ref<SceneObject>& selected) const {
    const Ref<Transform> target = selected->transform();
    if (target->IsChildOf(transform())) return true;
    // The field is read directly, because the getter would create a list just to find it empty.
    // Null entries in the list are skipped.
    if (!m_IngoreList) return false;
    for (int i = 0; i < m_IngoreList->Count(); ++i)
        if (const Ref<SceneObject>& ignored = (*m_IngoreList)[i]; ignored && target->IsChildOf(ignored->transform()))
            return true;
    return false;
}

void XClickComponent::OnDestroy() {
    // This empties the list itself, so a script that handed over its own list and still holds it
    // finds it empty too.
    if (m_IngoreList) m_IngoreList->Clear();
    m_IngoreList = nullptr;
}

} // namespace XGUI
