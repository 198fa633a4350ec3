/*
 * Tags and hides the direct children at creation, then lets a routine show each in turn and rotate
 * it a little every frame.
 */
#include "diagnostics/tools/rigs/SceneCameraProfiler.h"

#include "engine/scene/Time.h"

using namespace Engine;

void SceneCameraProfiler::OnCreate() {
    for (const Ref<Transform>& child : transform()->GetChildren()) {
        child->set_tag("MainCamera");
        child->sceneObject()->SetActive(false);
    }
    StartRoutine(StartCor(), "StartCor");
}

Routine SceneCameraProfiler::StartCor() {
    // A copy, as the sweep lasts many frames and the children may change meanwhile.
    const std::vector<Ref<Transform>> viewpoints = transform()->GetChildren();
    for (const Ref<Transform>& viewpoint : viewpoints) {
        // A viewpoint destroyed while an earlier one turned has nothing left to show.
        if (!viewpoint) continue;
        viewpoint->sceneObject()->SetActive(true);
        float angle = 0;
        // At 20 degrees per second a turn takes 18 seconds; the child is tested again after each
        // frame's wait.
        while (angle < kFullTurn && viewpoint) {
            const float step = rotationSpeed * Time::deltaTime();
            viewpoint->Rotate(Vector3::up(), step);
            angle += step;
            co_await NextFrame();
        }
        if (viewpoint) viewpoint->sceneObject()->SetActive(false);
    }
}
