#pragma once

#include "engine/base/List.h"

namespace Engine {
class Transform;
}

namespace BigWorld {

class SceneHUDObject;

/// The registry's scene HUDs, by a type and an id that the scripts choose.
class STATICS_OF(BigWorld::GMEntityManager) SceneHUDs {
public:
    /// A HUD that exists, or the cached one whose guid is `cacheId`, keeps its template and camera slot.
    static Ref<SceneHUDObject> HUD_CreateSceneHUDObject(int type, int uid, const std::string& assetName,
                                                        int cacheId = -1, int cameraIdx = 0);
    static Ref<SceneHUDObject> HUD_GetSceneHUDObject(int type, int uid);
    static void HUD_RemoveSceneHUDObject(int type, int uid);
    /// False when there is no such HUD. It leaves the cache only by being used again.
    static bool HUD_CacheSceneHUDObject(int type, int uid);
    /// Here the id comes before the type.
    static void HUDScene_SetTarget(int uid, int type, const Ref<Engine::Transform>& target);
    /// Live, in the order of updates and loads.
    static Ref<Engine::List<Ref<SceneHUDObject>>> allSceneHUDObject();

    HOST_ONLY static void Update();
};

} // namespace BigWorld
