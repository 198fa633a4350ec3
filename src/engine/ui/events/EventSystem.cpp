/*
 * Lists the enabled event systems, lets the front one's input module process input in the update
 * phase, and tracks the selected object. A change of selection sends Deselect to the old object
 * and then Select to the new one, both before the setter returns.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/scene/Frame.h"
#include "engine/ui/canvas/Raycaster.h"
#include "engine/ui/events/InputModule.h"

namespace Engine {
namespace {

EngineStatic<std::vector<EventSystem*>> s_Systems;

void ProcessInput() {
    const Ref<EventSystem> system = EventSystem::current();
    const Ref<InputModule> module = system ? system->GetComponent<InputModule>() : nullptr;
    if (module && module->isActiveAndEnabled()) module->Process(*system);
}

/// After the start hooks, so that no handler gets an event before its own has run.
const FrameTask s_Process(Phase::Update, &ProcessInput, -1);

} // namespace

Ref<EventSystem> EventSystem::current() {
    // Systems join at the back when enabled, so one that is switched off and on again loses its
    // turn.
    return s_Systems->empty() ? nullptr : s_Systems->front();
}

Ref<SceneObject> EventSystem::selectedObject() const {
    return m_Selected ? m_Selected : nullptr;
}

void EventSystem::set_selectedObject(const Ref<SceneObject>& object) {
    // A copy, as a deselect handler might change the variable that `object` refers to.
    const Ref<SceneObject> next = object;
    if (m_Selected == next) return;
    // Emptied before sending, so the handler sees no selection and can make its own.
    EventDispatch::Send(std::exchange(m_Selected, nullptr), EventKind::Deselect);
    // A handler of the deselection has chosen something else.
    if (m_Selected) return;
    m_Selected = next;
    EventDispatch::Send(next, EventKind::Select);
}

std::vector<PointerHit> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<PointerHit> hits;
    Raycaster::FindHits(screenPoint, hits);
    return hits;
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
    const Ref<InputModule> module = GetComponent<InputModule>();
    return module && module->IsPointerOverObject(pointerId);
}

void EventSystem::OnEnable() {
    s_Systems->push_back(this);
}

void EventSystem::OnDisable() {
    // Done first, so current() no longer gives this system when gestures are cancelled.
    std::erase(*s_Systems, this);
    if (const Ref<InputModule> module = GetComponent<InputModule>()) module->CancelGestures();
}

} // namespace Engine
