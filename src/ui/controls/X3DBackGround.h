#pragma once

#include "engine/base/Ray.h"
#include "engine/base/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/PointerEvent.h"

#include <string>

namespace AssetManagement {
class AssetInternalLoader;
}
namespace Engine {
class RawImage;
}
class MMOCamera;
class MMOCameraRotate;

namespace XGUI {

class XTouchClick;
class XTouchDrag;

/// What the 3D backdrops share: a small scene shown behind a screen, under a persistent root far from the world, and
/// watched by its own camera rig, which draws above the world and below the interface. The screen's object is the
/// touch surface, with an `XTouchDrag` and an `XTouchClick`.
///
/// The scene comes from the pool "GUIAvatarScene" and goes back to it on close. A template that fails to load is
/// logged and the backdrop stays closed; one that arrives after the close is not shown.
class X3DBackGround : public Engine::Behaviour {
public:
    static constexpr const char* kScenePool = "GUIAvatarScene";

    /// The local position of the rig's camera after the set-up.
    STORED Engine::Vector3 cameraPos;
    STORED std::string sceneName;
    /// Gets the scene once it is ready, at each open.
    Engine::Callback<void(Ref<Engine::SceneObject> scene)> loadFinish;

    Ref<Engine::SceneObject> rootObj;
    Ref<Engine::SceneObject> sceneObj;
    Ref<AssetManagement::AssetInternalLoader> loader;
    /// The scene's child that the camera follows.
    Ref<Engine::Transform> birthTrans;
    Ref<Engine::RawImage> rawImage;
    Ref<MMOCamera> mmo_camera;
    /// The rig's auto-orbit.
    Ref<MMOCameraRotate> mcameraRotate;
    Ref<XTouchDrag> touchDrag;
    Ref<XTouchClick> touchClick;

    /// Sets the scene up from the template that has arrived.
    void LoadDone(Ref<AssetManagement::AssetInternalLoader> load);
    /// The ray of the rig's camera through a point of the interface's screen.
    Engine::Ray ScreenPointToScene(Engine::Vector3 position);

protected:
    X3DBackGround(std::string scene, std::string rootName, float cameraDepth, std::string birthName);

    /// Places and starts the scene, once it is there.
    virtual void SetUpScene() = 0;
    /// Sets the touch surface's callbacks, once the root is made.
    virtual void ListenToTouches() = 0;

    /// Makes the persistent root and takes the touch surface, once.
    void MakeRoot();
    void OpenScene();
    /// The rig of the scene, or a new one; disabled, at its depth, with its orbit switched off.
    void TakeCamera();
    /// Activates the rig, with distances up to `farthest` and the backdrops' limits of pitch and yaw.
    void StartRig(float farthest);
    /// Enables the rig's camera at `cameraPos`, looking straight along its pivot.
    void ShowCamera();
    /// Puts the scene under the root and finds the child to follow.
    void PlaceScene();
    void CloseScene();
    /// Casts into the backdrop's physics from a point of the screen; false while no rig is held.
    bool CastFromScreen(Engine::Vector2 screenPoint, Engine::RaycastHit& hit);
    void SetOrbit(bool on);
    Ref<Engine::Camera> RigCamera() const;

    void OnStart() override { MakeRoot(); }
    void OnDestroy() override;

private:
    std::string m_RootName;
    float m_CameraDepth;
    std::string m_BirthName;
};

} // namespace XGUI
