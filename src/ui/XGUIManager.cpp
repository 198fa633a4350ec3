/*
 * Builds the interface tree under one lasting object: first the event system and the camera, a
 * frame later the two canvases, then one spare layer in each frame. The scripts claim a layer by
 * its index, which renames it, and the clean-up removes those that still bear the placeholder
 * name. Everything shares the list of layers, so an index holds only until that clean-up closes
 * the gaps.
 */
#include "ui/XGUIManager.h"

#include "core/EngineExtension.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/Raycaster.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/graphics/Image.h"
#include "ui/UIAdpat.h"
#include "ui/XGUICamera.h"

using namespace Engine;

namespace {

constexpr int kSpareLayers = 25;
constexpr const char* kUnclaimedName = "temp";

GameStatic<Ref<XGUIManager>> s_Instance;

Ref<Transform> CreateRect(const std::string& name, const Ref<Transform>& parent) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->set_layer(Layers::Find("UI"));
    EngineExtension::SetParentOEx(object->transform(), parent);
    object->transform()->AddRect();
    return object->transform();
}

} // namespace

Ref<XGUIManager> XGUIManager::Instance() {
    if (!*s_Instance) {
        *s_Instance = SceneObject::Create("GUI")->AddComponent<XGUIManager>();
        (*s_Instance)->sceneObject()->KeepAcrossScenes();
    }
    return *s_Instance;
}

void XGUIManager::Initialize() {
    StartRoutine(GenGUIEnv());
}

Routine XGUIManager::GenGUIEnv() {
    CreateEventSystem();
    CreateCamera();
    co_await NextFrame();
    CreateScreenCanvas();
    CreateWorldCanvas();
    co_await TemplateCreateLayer();
}

Routine XGUIManager::TemplateCreateLayer() {
    for (int order = 0; order < kSpareLayers; ++order) {
        // The order follows the loop and not the place in the list. If a script appends a layer at
        // index 3 after three spares, the next spare has order 3 but index 4.
        m_Layers.push_back(GenGUILayer(root3d, kUnclaimedName, order));
        co_await NextFrame();
    }
}

Ref<SceneObject> XGUIManager::CreateChild(const std::string& name) {
    const Ref<SceneObject> child = SceneObject::Create(name);
    EngineExtension::SetParentOEx(child->transform(), transform());
    return child;
}

void XGUIManager::CreateEventSystem() {
    eventSystem = CreateChild("EventSystem")->AddComponent<EventSystem>();
    eventSystem->AddComponent<InputModule>();
}

void XGUIManager::CreateCamera() {
    const Ref<SceneObject> object = CreateChild("GUICamera_3D");
    object->set_tag("GUICamera");
    camera3d = object->AddComponent<Camera>();
    camera3d->depth = 2;
    // Clearing depth alone keeps the picture of the cameras drawn earlier, and the interface is
    // laid over it.
    camera3d->clearFlags = CameraClearFlags::Depth;
    camera3d->backgroundColor = Color::black();
    camera3d->farClipPlane = 50;
    camera3d->fieldOfView = 20;
    camera3d->allowHDR = false;
    camera3d->allowMSAA = false;
    camera3d->orthographic = true;
    EngineExtension::SetMask(camera3d, {"UI", "UIModel"});
    object->AddComponent<XGUICamera>();
}

void XGUIManager::CreateScreenCanvas() {
    root3d = CreateRect("Canvas_3D", transform());
    const Ref<Canvas> canvas = root3d->AddComponent<Canvas>();
    canvas->set_renderMode(CanvasMode::Camera);
    // CreateCamera must have run by now, since this canvas is drawn through that camera.
    canvas->set_worldCamera(camera3d);
    canvas->set_planeDistance(10);
    const Ref<CanvasScaler> scaler = root3d->AddComponent<CanvasScaler>();
    scaler->set_scaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution(UIAdpat::kLayoutSize);
    // A match of 1 scales by the height alone, so a wider screen gains layout width and the
    // elements keep their share of the height.
    scaler->set_matchWidthOrHeight(1);
    root3d->AddComponent<Raycaster>();
}

void XGUIManager::CreateWorldCanvas() {
    root3dX = CreateRect("Canvas_3DX", transform());
    const Ref<Canvas> canvas = root3dX->AddComponent<Canvas>();
    canvas->set_renderMode(CanvasMode::World);
    canvas->set_sortingOrder(100);
    root3dX->AddComponent<CanvasScaler>()->dynamicPixelsPerUnit = 2;
    // At a scale of 0.02, 100 canvas units measure 2 units in the parent's space.
    root3dX->SetLocalPose({-100, 0, 0}, Quaternion::identity(), {0.02f, 0.02f, 0.02f});
}

Ref<Canvas> XGUIManager::GenGUILayer(const Ref<Transform>& root, const std::string& layerName, int order) {
    if (!root) Fail("the layer \"{}\" has no canvas to go under: the interface root is not built yet", layerName);
    const Ref<Transform> layer = CreateRect(layerName, root);
    layer->SetRect(Vector2::zero(), Vector2::one(), {0.5f, 0.5f}, Vector2::zero(), Vector2::zero());
    const Ref<Canvas> canvas = layer->AddComponent<Canvas>();
    // Without the override the layer would be sorted with its parent canvas, and the order set
    // next would have no effect.
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(order);
    layer->AddComponent<Raycaster>();
    return canvas;
}

Ref<Canvas> XGUIManager::LuaInitLayer(int idx, const std::string& layerName, int order) {
    // The signed size keeps a negative index from turning into a huge one and appending a layer.
    if (idx >= std::ssize(m_Layers)) m_Layers.push_back(GenGUILayer(root3d, layerName, order));
    const Ref<Canvas> layer = m_Layers[CheckedIndex(idx, m_Layers.size())];
    // The new name is what claims the layer: Clearunnecessary destroys those still called
    // kUnclaimedName.
    layer->set_name(layerName);
    layer->set_sortingOrder(order);
    return layer;
}

void XGUIManager::Clearunnecessary() {
    std::erase_if(m_Layers, [](const Ref<Canvas>& layer) {
        // Entries whose canvas is already gone stay in the list, as do the claimed ones.
        if (!layer || layer->name() != kUnclaimedName) return false;
        layer->sceneObject()->Destroy();
        return true;
    });
    // This ends the making of spare layers, which would otherwise go on filling the list. It stops
    // GenGUIEnv as well, so the canvases must exist before the clean-up.
    StopAllRoutines();
}

void XGUIManager::TestCreateImage() {
    const Ref<Transform> strip = CreateRect("SafeAreaImage", root3d);
    // Both anchors lie on the left edge, from bottom to top, so the height follows the canvas
    // while the width stays at 78 units.
    strip->SetRect({0, 0}, {0, 1}, {0, 0.5f}, Vector2::zero(), {78, 0});
    strip->AddComponent<Image>();
}
