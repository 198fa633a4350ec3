/*
 * Toggles the object off and at once on again.
 */
#include "ui/widgets/AnimationActiveStart.h"

void AnimationActiveStart::OnStart() {
    sceneObject()->SetActive(false);
    sceneObject()->SetActive(true);
}
