/*
 * Shows a separate 3D scene for the interface, with its own camera rig. Opening takes the scene
 * from a pool or starts a load, and closing gives it back and forgets the rig. The fields sceneObj
 * and loader tell whether a scene is present or on its way, and the camera steps need both the
 * scene and the rig that TakeCamera finds.
 */
#include "ui/controls/X3DBackGround.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "assets/GopManager.h"
#include "core/XLogger.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/RawImage.h"
#include "render/XCamera.h"
#include "render/camera/MMOCamera.h"
#include "render/camera/Rotators.h"
#include "ui/controls/XTouchClick.h"
#include "ui/controls/XTouchDrag.h"

using namespace Engine;
using namespace AssetManagement;

namespace XGUI {
namespace {

/// Far from the game world, so that neither sees the other.
constexpr Vector3 kRootPosition = {50000, 0, 50000};
constexpr float kOrbitYawSpeed = 10;
constexpr float kNoAngleZoom = -90;
constexpr float kLowestPitch = -20;
constexpr float kHighestPitch = 60;
constexpr float kFullYaw = 360;

/// None once the pools are gone.
Ref<SceneObjectPool> ScenePool() {
    // The manager is not asked for during shutdown. Without a pool OpenScene falls back to loading
    // and CloseScene to destroying.
    const Ref<GopManager> pools = Frame::isShuttingDown() ? nullptr : GopManager::Instance();
    return pools ? pools->TryGet(X3DBackGround::kScenePool) : nullptr;
}

} // namespace

X3DBackGround::X3DBackGround(std::string scene, std::string rootName, float cameraDepth, std::string birthName)
    : sceneName(std::move(scene)), m_RootName(std::move(rootName)), m_CameraDepth(cameraDepth),
      m_BirthName(std::move(birthName)) {}

void X3DBackGround::MakeRoot() {
    // Later opens reuse the root, so the touch components are looked up and listened to once for
    // each root.
    if (rootObj) return;
    rootObj = SceneObject::Create(m_RootName);
    rootObj->KeepAcrossScenes();
    rootObj->transform()->set_position(kRootPosition);
    rawImage = GetComponent<RawImage>();
    touchDrag = GetComponent<XTouchDrag>();
    touchClick = GetComponent<XTouchClick>();
    ListenToTouches();
}

void X3DBackGround::OpenScene() {
    MakeRoot();
    // While a scene is shown or still loading, another open only switches the fog off.
    if (!sceneObj && !loader) {
        const Ref<SceneObjectPool> pool = ScenePool();
        sceneObj = pool ? pool->Get(sceneName) : nullptr;
        if (sceneObj) {
            SetUpScene();
        } else if ((loader = AssetUtility::LoadAsset<SceneObject>(sceneName))) {
            WhenLoaded(loader, {this, &X3DBackGround::LoadDone});
        } else {
            XLogger::ERROR("The backdrop " + sceneName + " cannot be loaded");
        }
    }
    RenderSettings::set_fog(false);
}

void X3DBackGround::LoadDone(Ref<AssetInternalLoader> load) {
    // Only the load of the present open counts; a close forgets it.
    if (!load || load != loader) return;
    load->onComplete.Remove(this, &X3DBackGround::LoadDone);
    // Clearing this before the checks lets the next open try again after a failed load.
    loader = nullptr;
    if (IsDestroyed()) return;
    if (!load->Error().empty()) return XLogger::ERROR("The backdrop " + sceneName + ": " + load->Error());
    sceneObj = load->Instantiate<SceneObject>();
    if (!sceneObj) return XLogger::ERROR("The backdrop " + sceneName + " is not a template");
    SetUpScene();
}

void X3DBackGround::TakeCamera() {
    // Inactive rigs are included, because CloseScene switches the rig off before the scene goes
    // back to the pool.
    mmo_camera = sceneObj->GetComponentInChildren<MMOCamera>(true);
    if (!mmo_camera) {
        mmo_camera = MMOCamera::CreateCamera();
        // As a child of the scene the new rig travels with it into the pool, and the next open
        // finds it there.
        mmo_camera->transform()->SetParent(sceneObj->transform(), false);
    }
    if (const Ref<Camera> camera = RigCamera()) {
        // The camera stays off until ShowCamera, so it draws nothing while the scene is still
        // being set up.
        camera->set_enabled(false);
        camera->depth = m_CameraDepth;
    }
    mcameraRotate = mmo_camera->GetOrAddComponent<MMOCameraRotate>();
    mcameraRotate->m_XSpeed = kOrbitYawSpeed;
    mcameraRotate->m_YSpeed = 0;
    SetOrbit(false);
}

// The zoom range runs from 0 to `farthest`. TakeCamera must have found the rig, which may come
// from the pool still switched off.
void X3DBackGround::StartRig(float farthest) {
    MMOCamera& rig = *mmo_camera;
    rig.sceneObject()->SetActive(true);
    // The backdrop places the camera itself, and the rig only turns it.
    rig.MoveCamera = false;
    rig.XAngleZoomValue = kNoAngleZoom;
    rig.ZoomRangeMin = 0;
    rig.ZoomRangeMax = farthest;
    rig.ZoomRotateXMin = kLowestPitch;
    rig.ZoomRotateXMax = kHighestPitch;
    rig.ZoomRotateYMin = -kFullYaw;
    rig.ZoomRotateYMax = kFullYaw;
}

void X3DBackGround::ShowCamera() {
    if (const Ref<Camera> camera = RigCamera()) {
        camera->set_enabled(true);
        // The position is local, so it counts from the camera's parent and not from the world's
        // origin.
        camera->transform()->set_localPosition(cameraPos);
        camera->transform()->set_localRotation(Quaternion::identity());
    }
}

void X3DBackGround::PlaceScene() {
    const Ref<Transform> scene = sceneObj->transform();
    scene->SetParent(rootObj->transform(), false);
    sceneObj->SetActive(true);
    // A scene from the pool may still have the position of its last use; zero puts it exactly at
    // the distant root.
    scene->set_localPosition(Vector3::zero());
    birthTrans = scene->Find(m_BirthName);
}

void X3DBackGround::CloseScene() {
    // The field is emptied along with the subscription, so a LoadDone that still arrives no longer
    // matches and is dropped.
    if (const Ref<AssetInternalLoader> pending = std::exchange(loader, nullptr))
        pending->onComplete.Remove(this, &X3DBackGround::LoadDone);
    if (const Ref<MMOCamera> rig = std::exchange(mmo_camera, nullptr)) {
        // A tween left running would go on moving the rig after the scene is back in the pool.
        Tweens::Kill(rig->transform());
        rig->sceneObject()->SetActive(false);
        rig->Target = nullptr;
    }
    SetOrbit(false);
    if (const Ref<SceneObject> scene = std::exchange(sceneObj, nullptr)) {
        if (const Ref<SceneObjectPool> pool = ScenePool())
            pool->Release(scene, sceneName);
        else
            AssetUtility::DestroyAsset(scene);
    }
    birthTrans = nullptr;
    // The fog is switched on whatever its state was before OpenScene.
    RenderSettings::set_fog(true);
}

bool X3DBackGround::CastFromScreen(Vector2 screenPoint, RaycastHit& hit) {
    // The test comes first because ScreenPointToScene fails without a camera; the caller gets
    // false for that as well as for a miss.
    if (!mmo_camera || !RigCamera()) return false;
    return Physics::Raycast(ScreenPointToScene(Vector3(screenPoint)), hit);
}

Ray X3DBackGround::ScreenPointToScene(Vector3 position) {
    const Ref<Camera> rig = RigCamera();
    if (!rig) Fail("The backdrop {0} has no camera", sceneName);
    const Ref<Camera> gui = XCamera::guiCamera();
    // The point goes through viewport coordinates because the two cameras may draw at different
    // sizes. On a 1920 by 1080 screen (960, 270) becomes (0.5, 0.25), which is (512, 256) for a
    // rig that draws 1024 by 1024.
    const Vector3 viewport =
        gui ? gui->ScreenToViewportPoint(position)
            : Vector3(position.x / float(Screen::width()), position.y / float(Screen::height()), 0);
    return rig->ScreenPointToRay(rig->ViewportToScreenPoint(viewport));
}

void X3DBackGround::SetOrbit(bool on) {
    if (mcameraRotate) mcameraRotate->set_enabled(on);
}

Ref<Camera> X3DBackGround::RigCamera() const {
    return mmo_camera ? mmo_camera->mcamera() : nullptr;
}

void X3DBackGround::OnDestroy() {
    // Closing comes first because the scene is a child of the root: destroying the root earlier
    // would take the scene along instead of returning it to the pool.
    CloseScene();
    loadFinish = nullptr;
    if (const Ref<SceneObject> root = std::exchange(rootObj, nullptr)) root->Destroy();
}

} // namespace XGUI
