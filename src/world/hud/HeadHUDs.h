#pragma once

#include "engine/base/List.h"

namespace BigWorld {

class EntityHUDObject;

/// The registry's head HUDs: at most one of each HUD type for an entity. They belong to the scripts, so deleting an
/// entity leaves its HUDs in place.
class STATICS_OF(BigWorld::GMEntityManager) HeadHUDs {
public:
    /// None for an entity that is not live. A HUD that exists, or the cached one whose guid is `cacheId`, keeps its
    /// template and camera slot and only takes the 2D mode.
    static Ref<EntityHUDObject> HUD_CreateHeadHUDObject(int type, int eid, const std::string& assetName,
                                                        int cacheId = -1, int cameraIdx = 0, bool is2DHUD = false);
    static Ref<EntityHUDObject> HUD_GetHeadHUDObject(int type, int eid);
    static void HUD_RemoveHeadHUDObject(int type, int eid);
    /// False when there is no such HUD. The cache never expires by itself.
    static bool HUD_CacheHeadHUDObject(int type, int eid);
    static void HUD_RemoveCacheHeadHUDObject(int hudId);
    /// Live, in the order of updates and loads.
    static Ref<Engine::List<Ref<EntityHUDObject>>> allHUDObject();

    /// The drawing order is out of date. It is mended at most twice a second.
    static bool sortDir();
    static void set_sortDir(bool outOfDate);
    /// Which of the two sorts below mends it.
    static bool sortAll();
    static void set_sortAll(bool all);
    /// Draws nearer plates over farther ones, and the local player's over all.
    static void HUD_SortHeadAllEntity();
    static void HUD_SortTopLocalPlyer();
    /// Orders the list, not the drawing, by the entities' `visibleHUDPriority`, highest first.
    HOST_ONLY static void SortByPriority();

    HOST_ONLY static void Update();
};

} // namespace BigWorld
