/*
 * Keeps the scene HUDs in one table by type and uid, and passes the scripts' calls on to it.
 * Creation looks for a live entry first, then a cached one, and builds a new object last. It asks
 * for no asset itself: that is left to the callback that Update hands to the table.
 */
#include "world/hud/SceneHUDs.h"

#include "engine/scene/Frame.h"
#include "world/hud/HUDTable.h"
#include "world/hud/SceneHUDObject.h"

namespace BigWorld {

using namespace Engine;

namespace {

GameStatic<HUDTable<SceneHUDObject>> s_HUDs;

} // namespace

Ref<SceneHUDObject> SceneHUDs::HUD_CreateSceneHUDObject(int type, int uid, const std::string& assetName, int cacheId,
                                                        int cameraIdx) {
    if (const Ref<SceneHUDObject> existing = s_HUDs->Find(type, uid)) return existing;
    Ref<SceneHUDObject> hud = s_HUDs->TakeCached(cacheId);
    if (!hud) hud = New<SceneHUDObject>(assetName, uid, type, cameraIdx);
    hud->container = HUDRegistry::headHudContainer.Lock();
    // A HUD from the cache may still carry the uid of its earlier use, so this must be written
    // before it goes back into the table.
    hud->uid = uid;
    s_HUDs->Add(type, uid, hud, hud->container);
    return hud;
}

Ref<SceneHUDObject> SceneHUDs::HUD_GetSceneHUDObject(int type, int uid) {
    return s_HUDs->Find(type, uid);
}

void SceneHUDs::HUD_RemoveSceneHUDObject(int type, int uid) {
    s_HUDs->Remove(type, uid);
}

bool SceneHUDs::HUD_CacheSceneHUDObject(int type, int uid) {
    return bool(s_HUDs->Cache(type, uid));
}

void SceneHUDs::HUDScene_SetTarget(int uid, int type, const Ref<Transform>& target) {
    if (const Ref<SceneHUDObject> hud = s_HUDs->Find(type, uid)) hud->target = target;
}

Ref<List<Ref<SceneHUDObject>>> SceneHUDs::allSceneHUDObject() {
    return s_HUDs->all;
}

void SceneHUDs::Update() {
    s_HUDs->Update([](SceneHUDObject& hud) {
        hud.LoadAsset();
        hud.LoadMaterial();
    });
}

} // namespace BigWorld
