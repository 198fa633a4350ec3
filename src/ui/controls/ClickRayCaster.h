#pragma once

#include "engine/base/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
}

/// Tells the name of the scene object that a click of the primary mouse button hits through its camera.
class ClickRayCaster : public Engine::Behaviour {
public:
    using OnHitEventLua = Engine::Event<void(std::string name)>;

    STORED Ref<Engine::Camera> camera;
    OnHitEventLua onHitNameLua;
    /// Kept for the scripts: the click tests the default layers.
    STORED int rayCastLayer = 0;
    /// The primary button is held.
    bool mouseDown = false;
    /// The last click's ray, and what it hit.
    Engine::Ray ray;
    Engine::RaycastHit hit;

    void SetCamera(const Ref<Engine::Camera>& value) { camera = value; }
    void SetRayCastLayer(const std::vector<std::string>& layers);
    /// Casts from the camera through the mouse, without a length limit.
    void OnClick();

protected:
    /// Clicks at the release.
    void OnUpdate() override;
    void OnDestroy() override { onHitNameLua.Clear(); }
};
