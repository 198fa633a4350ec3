/*
 * Remembers the cameras through weak references, so that it keeps none of them alive, and looks
 * again when the remembered one no longer serves. The main camera's transform is remembered
 * separately and found through the camera. Initialize also hooks the pre-render event, where
 * multisampling is taken from game cameras that may not have it.
 */
#include "render/XCamera.h"

#include "core/CoreHooks.h"
#include "engine/base/Strings.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

WeakRef<Camera> s_MainCamera;
WeakRef<Transform> s_MainCameraTransform;
WeakRef<Camera> s_GUICamera;

const ShutdownTask s_Reset(ShutdownStage::Game, [] { XCamera::allowMSAA = true; });

const bool s_Hooked = [] {
    CoreHooks::mainCamera = &XCamera::mainCamera;
    CoreHooks::guiCamera = &XCamera::guiCamera;
    return true;
}();

template <class T> bool IsActive(const WeakRef<T>& component) {
    return component && component->sceneObject()->activeInHierarchy();
}

} // namespace

Ref<Camera> XCamera::mainCamera() {
    if (!IsActive(s_MainCamera)) s_MainCamera = Camera::main();
    return s_MainCamera.Lock();
}

Ref<Transform> XCamera::mainCameraTransform() {
    if (!IsActive(s_MainCameraTransform)) {
        const Ref<Camera> camera = mainCamera();
        s_MainCameraTransform = camera ? camera->transform() : nullptr;
    }
    return s_MainCameraTransform.Lock();
}

Ref<Camera> XCamera::guiCamera() {
    if (s_GUICamera) return s_GUICamera.Lock();
    for (const Ref<Camera>& camera : Camera::allCameras()) {
        if (!camera->CompareTag("GUICamera")) continue;
        s_GUICamera = camera;
        return camera;
    }
    return nullptr;
}

void XCamera::Initialize() {
    // A repeated call must not add the handler twice.
    if (!Camera::onPreRender.Contains(&OnPreRender)) Camera::onPreRender.Add(&OnPreRender);
    if (Strings::ToLower(Graphics::deviceName()).starts_with("mali")) allowMSAA = false;
}

void XCamera::OnPreRender(const Ref<Camera>& camera) {
    // Can only switch multisampling off: a camera that has it off is left alone, even while
    // `allowMSAA` is true.
    if (camera->cameraType == CameraType::Game && camera->allowMSAA) camera->allowMSAA = allowMSAA;
}
