/*
 * Hides its own object at start and relies on a timed call that still fires while that object is
 * inactive.
 */
#include "story/components/Delay.h"

#include "engine/scene/SceneObject.h"

using namespace Engine;

void Delay::OnStart() {
    sceneObject()->SetActive(false);
    CallAfter(delayTime, &Delay::Show);
}

void Delay::Show() {
    sceneObject()->SetActive(true);
}
