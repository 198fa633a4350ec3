/*
 * Compares the screen's orientation with the last one seen in every update and raises a shared
 * event on a difference; OnStart reads it first, so the opening orientation does not count as a
 * turn.
 */
#include "platform/device/ScreenOrientationComponent.h"

#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

GameStatic<Event<void(int)>> s_OnUpdateOrientation;

} // namespace

Event<void(int)>& ScreenOrientationComponent::onUpdateOrientation() {
    return *s_OnUpdateOrientation;
}

void ScreenOrientationComponent::OnStart() {
    currentOrientation = int(Screen::orientation());
}

void ScreenOrientationComponent::OnUpdate() {
    const int now = int(Screen::orientation());
    if (std::exchange(currentOrientation, now) != now) onUpdateOrientation()(now);
}

void ScreenOrientationComponent::OnDestroy() {
    onUpdateOrientation().Clear();
}
