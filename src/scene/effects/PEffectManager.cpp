/*
 * Hands out, steps and recycles effects around one shared state: a map of playing effects by play
 * id and a list of recycled ones. A play takes a recycled effect with the same asset name or makes
 * a new one, starts it and enters it in the map. The late step updates what is playing, notes
 * which entities show something, then deletes the effects that ended and raises onEffectFinish for
 * them. Deletion moves an effect from the map to the recycled list, where it waits for another
 * play or for ClearCache. Initialize has to come first, since it makes the two branches and the
 * component that receives the late step.
 */
#include "scene/effects/PEffectManager.h"

#include "core/DictionaryExt.h"
#include "core/EngineExtension.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"
#include "scene/effects/EffectLine.h"
#include "scene/effects/EffectLoader.h"
#include "scene/effects/EffectQuality.h"
#include "world/GuardedCall.h"

#include <unordered_set>

using namespace Engine;

namespace BigWorld {
namespace {

// Only this exact value lifts the limit; 0 is a real limit, under which no further entity from id
// 2 on may show.
constexpr int kNoLimit = -1;
/// Lower ids are no entity, or the first one, which is the player's own.
constexpr int kFirstBudgetedEntity = 2;

struct ManagerState {
    bool isInitialized = false;
    // Raised before each play, so the first one gets 1. A recycled effect gets a new number too,
    // so an id kept from its earlier play no longer finds it.
    int lastPlayId = 0;
    Ref<Transform> actives, cache;
    Ref<PEffectManager::AssetNames> assetNames = New<PEffectManager::AssetNames>();
    DictionaryExt<int, Ref<PEffect>> playing;
    Ref<PEffectManager::Effects> recycled = New<PEffectManager::Effects>();
    /// Those that had a visible effect in the last late step.
    std::unordered_set<int> entitiesShowing;
};

GameStatic<ManagerState> s_State;

void ClearEvents() {
    PEffectManager::onEffectFinish.Clear();
    PEffectManager::onEffectCreate.Clear();
}

// The events and the limit are statics outside ManagerState, so they are put back here by hand.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    ClearEvents();
    PEffectManager::maxEntityVisibleCount = kNoLimit;
});

Ref<Transform> MakeBranch(const std::string& name, const Ref<Transform>& root) {
    const Ref<Transform> branch = SceneObject::Create(name)->transform();
    EngineExtension::SetParentOEx(branch, root);
    return branch;
}

// None for an id that was deleted meanwhile, which the late step relies on.
Ref<PEffect> Playing(int id) {
    const Ref<PEffect>* effect = s_State->playing.Find(id);
    return effect ? *effect : nullptr;
}

// Takes the oldest match out of the list, so that no second play can get the same effect. Entries
// without a holder are passed over, since a recycled effect is played again on the holder it has.
Ref<PEffect> TakeRecycled(const std::string& assetName) {
    std::vector<Ref<PEffect>>& recycled = s_State->recycled->items;
    const auto found = std::ranges::find_if(recycled, [&](const Ref<PEffect>& effect) {
        return effect && effect->sceneObject() && effect->assetName() == assetName;
    });
    if (found == recycled.end()) return nullptr;
    // Copied before the erase, which destroys or overwrites the element that `found` points to.
    const Ref<PEffect> effect = *found;
    recycled.erase(found);
    return effect;
}

// Recycled effects need this as much as playing ones: they keep their instance, and would come
// back with the variant of the old level.
void ApplyQuality(const std::vector<Ref<PEffect>>& effects) {
    for (const Ref<PEffect>& effect : effects) {
        effect->quality().Quality_OnChange();
        // The next start loads the variant of the new level.
        if (effect->quality().useSplitTemplate) effect->loader().Loader_Release();
    }
}

} // namespace

Event<void(int)> PEffectManager::onEffectFinish;
Event<void(int)> PEffectManager::onEffectCreate;
int PEffectManager::maxEntityVisibleCount = kNoLimit;

Ref<PEffectManager::AssetNames> PEffectManager::effectId2AssetName() {
    return s_State->assetNames;
}

void PEffectManager::set_effectId2AssetName(const Ref<AssetNames>& names) {
    s_State->assetNames = names;
}

Ref<PEffectManager::Effects> PEffectManager::cacheEffectList() {
    return s_State->recycled;
}

void PEffectManager::Initialize() {
    // Sets the flag and reads its old value in one step, so a second call makes no second root and
    // does not subscribe twice.
    if (std::exchange(s_State->isInitialized, true)) return;
    const Ref<SceneObject> root = SceneObject::Create("PEffectManager");
    root->AddComponent<PEffectManager>();
    s_State->actives = MakeBranch("PEffect_Actives", root->transform());
    s_State->cache = MakeBranch("PEffect_Cache", root->transform());
    // Both branches hang below the root, so they stay with it when the scene changes.
    root->KeepAcrossScenes();
    QualityManager::onChange.Add(&GlobalQualityOnChange);
}

// `effectId` is an id of the game data and only selects the template. The effect gets a play id of
// its own, and that is the one DeleteEffect takes.
Ref<PEffect> PEffectManager::PlayEffect(int effectId, int entityId) {
    if (const std::string* assetName = s_State->assetNames->Find(effectId)) return PlayEffect(*assetName, entityId);
    XLogger::ERROR_Format("PEffectManager.PlayEffect 无此特效资源请将此id增加到转换表 effectId = {0}  entityId = {1}",
                          effectId, entityId);
    return nullptr;
}

Ref<PEffect> PEffectManager::PlayEffect(std::string assetName, int entityId) {
    const int id = ++s_State->lastPlayId;
    const Ref<PEffect> recycled = TakeRecycled(assetName);
    const Ref<PEffect> effect = recycled ? recycled : New<PEffect>();
    // Must be set before Init, which places the effect and asks for its template only if it is
    // visible.
    effect->isCullingVisible = IsCullingVisible(entityId);
    try {
        // A recycled effect passes none and so keeps its holder; a new one gets a holder named
        // after the asset.
        effect->SetBaseData(id, entityId, assetName, recycled ? nullptr : SceneObject::Create(assetName));
        // Brings a recycled holder back from the cache branch.
        EngineExtension::SetParentOEx(effect->transform(), s_State->actives);
        effect->Init();
        s_State->playing.Add(id, effect);
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("PEffectManager.PlayEffect  {0}", failure.what());
    }
    return effect;
}

Ref<PEffect> PEffectManager::PlayLineEffect(const std::string& assetName, int Enitiy1, int Enitiy2,
                                            const std::string& BoneName1, const std::string& BoneName2, float originalL,
                                            bool alpha, int entityId) {
    // The overload for names returns an effect in every case, so the result is used without a
    // test.
    const Ref<PEffect> effect = PlayEffect(assetName, entityId);
    effect->line().SetLineRenderData(Enitiy1, Enitiy2, BoneName1, BoneName2, originalL, alpha);
    return effect;
}

bool PEffectManager::DeleteEffect(int id) {
    const Ref<PEffect> effect = Playing(id);
    if (!effect) return false;
    // First, because hiding the holder runs hooks, which may ask for the same.
    s_State->playing.Remove(id);
    // Leaves the asset name and the instance in place; TakeRecycled searches by the one, and the
    // other spares the next play a load.
    effect->ReleaseCache();
    // Without a holder there is nothing to play again, so the effect is disposed of and does not
    // enter the list.
    if (!effect->sceneObject()) {
        effect->Dispose();
        return true;
    }
    effect->transform()->SetParent(s_State->cache ? s_State->cache : nullptr);
    effect->ShowHolder(false);
    // Added only after it is hidden, so that a hook run by the hiding cannot take it for a new
    // play halfway through.
    s_State->recycled->Add(effect);
    return true;
}

void PEffectManager::ClearCache() {
    const Ref<Effects> recycled = s_State->recycled;
    const std::vector<Ref<PEffect>> effects = recycled->ToArray();
    // Walks a copy, newest first, because disposing may run code that changes the list. An effect
    // leaves the list before it is disposed of, and one that has already left it, perhaps for a
    // new play, is skipped.
    for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect)
        if (!(*effect)->isDontDestroy && recycled->Remove(*effect)) (*effect)->Dispose();
}

// With a limit of 2 and entities 5 and 9 showing, 2 < 2 fails, so entity 7 is refused. Entity 9
// may still play more effects, because it already has its place, and entity 1 passes before the
// limit is looked at.
bool PEffectManager::IsCullingVisible(int entityId) {
    const std::unordered_set<int>& showing = s_State->entitiesShowing;
    return entityId < kFirstBudgetedEntity || maxEntityVisibleCount == kNoLimit ||
           std::ssize(showing) < maxEntityVisibleCount || showing.contains(entityId);
}

void PEffectManager::CallCreateEvent(int effectId) {
    RaiseGuarded(onEffectCreate, effectId);
}

void PEffectManager::OnLateUpdate() {
    s_State->entitiesShowing.clear();
    m_EndedIds.clear();
    // The pass runs over a copy of the ids, because updates may play or delete effects. One played
    // during the pass is stepped from the next frame on.
    m_PassIds = s_State->playing.mList()->items;

    for (const int id : m_PassIds) {
        const Ref<PEffect> effect = Playing(id);
        // An earlier update in this pass has deleted it.
        if (!effect) continue;
        // An effect that lost its holder cannot be stepped; ending it sends it through the
        // deletion below, which disposes of it.
        if (effect->sceneObject())
            Guarded(this, "PEffect.Update", [&] { effect->Update(Time::deltaTime()); });
        else
            effect->End();

        // Tested after the update, so an effect that ends in this frame no longer takes a place in
        // the budget.
        if (effect->isEnd())
            m_EndedIds.push_back(id);
        else if (effect->isCullingVisible && effect->entityId() >= kFirstBudgetedEntity)
            s_State->entitiesShowing.insert(effect->entityId());
    }

    // Deletion comes before the event, so a listener that plays the same asset can get this very
    // effect back under a new id.
    for (const int id : m_EndedIds) {
        DeleteEffect(id);
        RaiseGuarded(onEffectFinish, id);
    }
}

void PEffectManager::OnDestroy() {
    ClearEvents();
    QualityManager::onChange.Remove(&GlobalQualityOnChange);
}

void PEffectManager::GlobalQualityOnChange(QualityManager::QualityLevel, QualityManager::QualityLevel) {
    try {
        // Both groups are copied before they are walked, so a change to the map or the list
        // meanwhile cannot upset the loops.
        std::vector<Ref<PEffect>> playing;
        for (const int id : *s_State->playing.mList()) playing.push_back(Playing(id));
        ApplyQuality(playing);
        ApplyQuality(s_State->recycled->ToArray());
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("{0}", failure.what());
    }
}

} // namespace BigWorld
