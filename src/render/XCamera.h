#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

/// Where everybody finds the main camera and the interface camera. Each is none while there is no such camera.
class XCamera {
public:
    /// Whether game cameras may keep multisampling.
    static inline bool allowMSAA = true;

    /// The camera tagged "MainCamera", remembered until it is destroyed or its object deactivated.
    static Ref<Engine::Camera> mainCamera();
    static Ref<Engine::Transform> mainCameraTransform();
    /// The camera tagged "GUICamera", remembered until it is destroyed.
    static Ref<Engine::Camera> guiCamera();

    /// Decides about multisampling for this device, and from then on holds every game camera to `allowMSAA`.
    static void Initialize();
    static void OnPreRender(const Ref<Engine::Camera>& camera);
};
