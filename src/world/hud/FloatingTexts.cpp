/*
 * Loads one template of floating-text groups, hands each new text to the group with its index, and
 * steps the groups every frame. The shared state stays empty until the load completes, and the
 * presence of its group list is the mark of readiness. Before that, changing the layer, creating a
 * text and updating have no effect, so a layer chosen too early is not remembered. Each text must
 * also name the stored layer as its camera slot, or it is dropped.
 */
#include "world/hud/FloatingTexts.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "core/XLogger.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "world/GMEntityManager.h"
#include "world/hud/HUDRegistry.h"
#include "world/hud/HUDTextGroup.h"
#include "world/skin/EntityParts.h"

namespace BigWorld {

using namespace AssetManagement;
using namespace Engine;

namespace {

constexpr const char* kDefaultBone = "ftTextPos";
constexpr const char* kFallbackBone = "xinxidian";
constexpr int kBody = -1;

struct State {
    Ref<List<Ref<HUDTextGroup>>> groups;
    Ref<Transform> root;
    int layer = 0;
};

GameStatic<State> s_State;

// The bone names are public and may be changed during a game, so the defaults are put back at
// shutdown, before another game could inherit them.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    FloatingTexts::defaultHUDFloatBoneName = kDefaultBone;
    FloatingTexts::fallbackHUDFloatBoneName = kFallbackBone;
});

// Only logs. The state stays without groups, so a later HUDFloat_Initialize requests the template
// again.
void ReportFailure(const std::string& reason) {
    XLogger::ERROR_Format("GMEntityManager.InitializeHUDFloat 实体飘字初始化失败 {0}", reason);
}

void UseTemplate(AssetInternalLoader& loader, const Ref<Transform>& parent) {
    if (!loader.Error().empty()) return ReportFailure(loader.Error());
    const Ref<SceneObject> root = loader.Instantiate<SceneObject>(parent);
    if (!root) return ReportFailure(loader.assetName() + " is no template");

    HUDRegistry::RemoveMapFightComponent(*root, "Ft_HUDTextManager");
    *s_State = {.groups = New<List<Ref<HUDTextGroup>>>(), .root = root->transform()};
    // `false` leaves out inactive groups, which shifts the indices that HUDFloat_Create takes: of
    // the groups A, B (inactive) and C, index 1 is C.
    root->GetComponentsInChildren(false, s_State->groups->items);
}

} // namespace

std::string FloatingTexts::defaultHUDFloatBoneName = kDefaultBone;
std::string FloatingTexts::fallbackHUDFloatBoneName = kFallbackBone;

void FloatingTexts::HUDFloat_Initialize(const Ref<Transform>& parent, const std::string& assetName) {
    if (isInitializeHUDFloat()) return;
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(assetName);
    if (!loader) return ReportFailure("\"" + assetName + "\" cannot be requested");
    // The callback holds its own reference to the parent, because the load may complete after this
    // call has returned.
    WhenLoaded(loader, [parent](const Ref<AssetInternalLoader>& done) { UseTemplate(*done, parent); });
}

bool FloatingTexts::isInitializeHUDFloat() {
    return bool(s_State->groups);
}

Ref<List<Ref<HUDTextGroup>>> FloatingTexts::hudFloatgroups() {
    return s_State->groups;
}

void FloatingTexts::HUDFloat_ChangeLayer(const Ref<Transform>& parent, int layer) {
    if (!isInitializeHUDFloat()) return;
    s_State->layer = layer;
    s_State->root->SetParent(parent);
    // Set after the move, so that the root lies at the new parent's origin whatever pose the move
    // left it with.
    s_State->root->set_localPosition(Vector3::zero());
}

void FloatingTexts::HUDFloat_Create(int idx, const std::string& text, int entityId, float fontRatio, int dirction,
                                    int cameraIdx) {
    // With three groups, 0 to 2 are valid. After a change to layer 1, a text with the default slot
    // 0 is dropped.
    if (!isInitializeHUDFloat() || idx < 0 || idx >= s_State->groups->Count() || cameraIdx != s_State->layer) return;
    const Ref<GMEntity> entity = GMEntityManager::GetEntity(entityId);
    if (!entity) return;
    Ref<Transform> anchor =
        entity->parts().Utility_GetBoneByPartEx(kBody, defaultHUDFloatBoneName, fallbackHUDFloatBoneName);
    if (!anchor) anchor = entity->transform();
    const Ref<HUDTextGroup> group = s_State->groups->items[idx];
    if (anchor) group->Create(text, anchor, fontRatio, dirction, cameraIdx);
}

void FloatingTexts::Update() {
    // The local reference keeps the list alive during the loop, even if a group's update replaces
    // the state.
    const Ref<List<Ref<HUDTextGroup>>> groups = s_State->groups;
    for (int index = 0; groups && index < groups->Count(); ++index)
        if (const Ref<HUDTextGroup> group = groups->items[index])
            Guarded(group.get(), "XUpdate", [&] { group->XUpdate(Time::deltaTime(), Time::time()); });
}

} // namespace BigWorld
