/*
 * Reports zoom steps from the wheel or from two touches, and the wheel takes precedence. A pinch
 * is measured against the stored positions, so the frame in which the second finger lands only
 * stores them.
 */
#include "ui/controls/MultipleFingerScaleTouch.h"

#include "engine/input/Input.h"
#include "engine/ui/events/EventSystem.h"

using namespace Engine;

namespace {

bool IsOverInterface(const Touch& touch) {
    const Ref<EventSystem> events = EventSystem::current();
    return events && events->IsPointerOverObject(touch.fingerId);
}

} // namespace

void MultipleFingerScaleTouch::OnUpdate() {
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel != 0) return onPinch(wheel < 0 ? -1.0f : 1.0f);
    if (Input::touchCount() != 2) return;
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    if (second.phase != TouchPhase::Began) {
        if (IsOverInterface(first) || IsOverInterface(second)) return;
        const float before = (oldTouch1.position - oldTouch2.position).magnitude();
        // With a factor of 0.01, fingers going from 200 to 250 pixels apart give 0.5.
        onPinch(((first.position - second.position).magnitude() - before) * factor);
    }
    oldTouch1 = first;
    oldTouch2 = second;
}
