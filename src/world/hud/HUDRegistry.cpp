/*
 * Holds what head HUDs and scene HUDs share: plain static settings and containers, five camera
 * slots, and a record of whether HUDs have come or gone. HUDTable reports each change through
 * NoteAddRemove, and loaded templates are announced through the two events. Cameras are looked up
 * by slot, with the main camera standing in for an empty one.
 */
#include "world/hud/HUDRegistry.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "render/XCamera.h"
#include "world/GuardedCall.h"
#include "world/hud/EntityHUDObject.h"
#include "world/hud/HeadHUDs.h"
#include "world/hud/SceneHUDObject.h"

namespace BigWorld {

using namespace Engine;

Event<void(int)> HUDRegistry::onHUDCompleteEvent, HUDRegistry::onSceneHUDCompleteEvent;
WeakRef<Transform> HUDRegistry::headHudContainer, HUDRegistry::headHudContainer_2D,
    HUDRegistry::headBubbleHudContainer_2D;
std::string HUDRegistry::defaultHUDBoneName;
float HUDRegistry::headHud2d_Multipler, HUDRegistry::headHud2d_DistanceOffset,
    HUDRegistry::headHud2d_sizeThresholdMultipler;
float HUDRegistry::headHud2d_onCull_posY, HUDRegistry::headHud_onCull_posY;
bool HUDRegistry::currFrameHUDAddRemove;

namespace {

constexpr int kCameraSlots = 5;

struct State {
    State() { cameras->items.resize(kCameraSlots); }

    Ref<HUDRegistry::CameraList> cameras = New<HUDRegistry::CameraList>();
    bool hasUnseenChange = false;
};

GameStatic<State> s_State;

void UseDefaults() {
    HUDRegistry::onHUDCompleteEvent.Clear();
    HUDRegistry::onSceneHUDCompleteEvent.Clear();
    HUDRegistry::headHudContainer.Reset();
    HUDRegistry::headHudContainer_2D.Reset();
    HUDRegistry::headBubbleHudContainer_2D.Reset();
    HUDRegistry::defaultHUDBoneName = "xinxidian";
    HUDRegistry::headHud2d_Multipler = 1.5f;
    HUDRegistry::headHud2d_DistanceOffset = 12;
    HUDRegistry::headHud2d_sizeThresholdMultipler = 0.3f;
    HUDRegistry::headHud2d_onCull_posY = 2.4f;
    HUDRegistry::headHud_onCull_posY = 7.2f;
    HUDRegistry::currFrameHUDAddRemove = false;
}

// Runs UseDefaults during static initialisation, so it must stay below the statics that it
// assigns. The shutdown task runs the same function again, which drops the handlers and containers
// of the game that ended.
[[maybe_unused]] const bool s_HasDefaults = (UseDefaults(), true);
const ShutdownTask s_Reset(ShutdownStage::Game, &UseDefaults);

/// Null for an index outside the slots.
Ref<Camera>* Slot(int index) {
    std::vector<Ref<Camera>>& slots = s_State->cameras->items;
    // The list is handed out live by camerasHUD(), so a caller may have shortened it; hence the
    // check against its real size too. Index 5 gives null even in a longer list. The pointer holds
    // only until the list is resized.
    return index >= 0 && index < std::min(kCameraSlots, int(slots.size())) ? &slots[index] : nullptr;
}

} // namespace

Ref<HUDRegistry::CameraList> HUDRegistry::camerasHUD() {
    return s_State->cameras;
}

void HUDRegistry::set_camerasHUD(const Ref<CameraList>& cameras) {
    s_State->cameras = cameras ? cameras : New<CameraList>();
    // The given list itself is kept and resized: one of two cameras gains three empty slots, one
    // of seven loses its last two.
    s_State->cameras->items.resize(kCameraSlots);
}

void HUDRegistry::HUD_SetCamera(const Ref<Camera>& camera, int idx) {
    if (Ref<Camera>* slot = Slot(idx); slot && camera) *slot = camera;
}

void HUDRegistry::HUD_DelCamera(int idx) {
    if (Ref<Camera>* slot = Slot(idx)) slot->Reset();
}

Ref<Camera> HUDRegistry::CameraOf(int idx) {
    const Ref<Camera>* slot = Slot(idx);
    return slot && *slot ? *slot : XCamera::mainCamera();
}

void HUDRegistry::HUD_OnLoadCompleteHUDObject(EntityHUDObject& hud) {
    HeadHUDs::set_sortDir(true);
    RaiseGuarded(onHUDCompleteEvent, hud.guid());
}

void HUDRegistry::HUD_OnLoadCompleteHUDObject(SceneHUDObject& hud) {
    RaiseGuarded(onSceneHUDCompleteEvent, int(hud.uid));
}

void HUDRegistry::NoteAddRemove() {
    // HUDTable::Update clears the public flag, while the private one lasts until TakeAddRemove.
    currFrameHUDAddRemove = s_State->hasUnseenChange = true;
}

bool HUDRegistry::TakeAddRemove() {
    // The exchange must come first: behind the || it would be skipped while the public flag is
    // set, and the same change would be reported again later.
    return std::exchange(s_State->hasUnseenChange, false) || currFrameHUDAddRemove;
}

void HUDRegistry::RemoveMapFightComponent(SceneMember& root, std::string_view typeName) {
    const Type* type = Reflect::FindType(typeName);
    if (const Ref<Component> component = type ? root.GetComponent(*type) : nullptr) component->DestroyImmediate();
}

} // namespace BigWorld
