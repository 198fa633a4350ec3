/*
 * Waits for the release of mouse button 0, then casts a ray from the camera through the cursor and
 * reports the name of what it hits. Without a camera, presses and releases both go unnoticed.
 */
#include "ui/controls/ClickRayCaster.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"

using namespace Engine;

void ClickRayCaster::SetRayCastLayer(const std::vector<std::string>& layers) {
    rayCastLayer = Layers::Mask(layers);
}

void ClickRayCaster::OnUpdate() {
    if (!camera) return;
    if (Input::GetMouseButtonDown(0)) mouseDown = true;
    if (!Input::GetMouseButtonUp(0)) return;
    mouseDown = false;
    OnClick();
}

void ClickRayCaster::OnClick() {
    ray = camera->ScreenPointToRay(Vector3(Input::mousePosition()));
    if (Physics::Raycast(ray, hit) && hit.transform()) onHitNameLua(hit.transform()->name());
}
