#pragma once

#include "engine/base/Event.h"
#include "engine/base/List.h"

namespace Engine {
class Camera;
class SceneMember;
class Transform;
} // namespace Engine

namespace BigWorld {

class EntityHUDObject;
class SceneHUDObject;

/// What the kinds of HUD share: containers, cameras, settings and the reports of loaded templates.
class STATICS_OF(BigWorld::GMEntityManager) HUDRegistry {
public:
    using CameraList = Engine::List<Ref<Engine::Camera>>;

    /// A template is in place.
    static Engine::Event<void(int guid)> onHUDCompleteEvent;
    static Engine::Event<void(int uid)> onSceneHUDCompleteEvent;

    /// The parents of scene HUDs and 3D head HUDs, of 2D head HUDs, and of 2D head HUDs of type 1. A HUD whose
    /// container is not set becomes a root.
    static WeakRef<Engine::Transform> headHudContainer, headHudContainer_2D, headBubbleHudContainer_2D;
    /// Where a head HUD hangs at first.
    static std::string defaultHUDBoneName;
    /// The scale of a near 2D HUD, the extra depth that it keeps it for, and how fast it shrinks beyond.
    static float headHud2d_Multipler, headHud2d_DistanceOffset, headHud2d_sizeThresholdMultipler;
    /// The height of a HUD over an entity that is hidden for MaxCount or Shielding; 0 or less leaves it at its bone.
    static float headHud2d_onCull_posY, headHud_onCull_posY;
    /// A HUD has come or gone since the last late pass.
    static bool currFrameHUDAddRemove;

    /// Five slots, which HUDs name by their `cameraIdx`.
    static Ref<CameraList> camerasHUD();
    static void set_camerasHUD(const Ref<CameraList>& cameras);
    /// Both ignore an index outside the slots, and the first also no camera.
    static void HUD_SetCamera(const Ref<Engine::Camera>& camera, int idx);
    static void HUD_DelCamera(int idx);
    /// The slot's camera, else the main camera, else none.
    HOST_ONLY static Ref<Engine::Camera> CameraOf(int idx);

    static void HUD_OnLoadCompleteHUDObject(EntityHUDObject& hud);
    static void HUD_OnLoadCompleteHUDObject(SceneHUDObject& hud);

    HOST_ONLY static void NoteAddRemove();
    /// Whether HUDs have come or gone since this was last asked, even if a late pass has cleared the flag meanwhile.
    HOST_ONLY static bool TakeAddRemove();
    /// World HUDs share their templates with the map fight, whose component on the root would interfere. It is named
    /// and not included because that mode lies above the world.
    HOST_ONLY static void RemoveMapFightComponent(Engine::SceneMember& root, std::string_view typeName);
};

} // namespace BigWorld
