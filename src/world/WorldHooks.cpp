// Answers what the folders below this one ask of the world.

#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarAnimationMessageAgent.h"
#include "render/RenderHooks.h"
#include "ui/controls/X3DMapBackGround.h"
#include "world/GMEntityManager.h"
#include "world/hud/HUDRegistry.h"
#include "world/hud/SceneHUDs.h"
#include "world/movement/BigWorldUtility.h"
#include "world/skin/EntityAnimation.h"
#include "world/skin/EntitySkin.h"

namespace BigWorld {
namespace {

// The skin check comes before the comparison, so an entity whose skin is not initialized never
// counts as the local player, even when the transform is its own.
bool IsLocalPlayer(const Engine::Transform& transform) {
    const Ref<GMEntity>& player = GMEntityManager::localEntity();
    return player && player->skin().skinInitialized() && player->transform() == &transform;
}

void ShowLocalPlayer(bool visible) {
    // The copy keeps the entity counted while its parts are switched, since localEntity only hands
    // out a reference to shared state.
    if (const Ref<GMEntity> player = GMEntityManager::localEntity())
        player->skin().Skin_SetAvatarPartVisible(XAvatar::kEveryPart, visible);
}

bool HeightAboveWater(const Engine::Vector3& point, float& height) {
    return BigWorldUtility::CalculateWaterSurface(point.x, point.y, point.z, height);
}

bool HasEntity(int entityId) {
    return bool(GMEntityManager::GetEntity(entityId));
}

// The entity is used without a check, so the id must be that of a live entity. HasEntity, which is
// hooked up beside this function, is the way to ask first.
void CallClipEvent(int entityId, int partType, const std::string& argument) {
    GMEntityManager::GetEntity(entityId)->animation().Anim_CallAnimationClipEvent(partType, argument);
}

// The value is never read. Its initializer runs the lambda once, during static initialization, and
// so puts the function pointers in place without any call from elsewhere. The pointers let the
// lower folders reach the world without including its headers.
[[maybe_unused]] const bool s_AreHooksSet = [] {
    RenderHooks::isLocalPlayer = &IsLocalPlayer;
    RenderHooks::showLocalPlayer = &ShowLocalPlayer;
    RenderHooks::heightAboveWater = &HeightAboveWater;
    XAvatarAnimationMessageAgent::WorldHooks::hasEntity = &HasEntity;
    XAvatarAnimationMessageAgent::WorldHooks::callClipEvent = &CallClipEvent;
    XGUI::X3DMapBackGround::WorldHooks::setCamera = &HUDRegistry::HUD_SetCamera;
    XGUI::X3DMapBackGround::WorldHooks::deleteCamera = &HUDRegistry::HUD_DelCamera;
    XGUI::X3DMapBackGround::WorldHooks::setSceneTarget = &SceneHUDs::HUDScene_SetTarget;
    return true;
}();

} // namespace
} // namespace BigWorld
