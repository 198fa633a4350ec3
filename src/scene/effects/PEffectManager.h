#pragma once

#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"
#include "render/QualityManager.h"
#include "scene/effects/PEffect.h"

namespace BigWorld {

/// Plays world effects, steps them late in each frame and recycles those that end. A recycled effect keeps its instance
/// and is found again by its asset name, so that a second play neither loads nor copies anything.
///
/// Scripts may play and delete effects from either event.
class PEffectManager : public Engine::Behaviour {
public:
    using AssetNames = Engine::Map<int, std::string>;
    using Effects = Engine::List<Ref<PEffect>>;

    /// The effect has ended by itself and has been recycled. Deleting raises nothing.
    static Engine::Event<void(int playId)> onEffectFinish;
    /// The effect's instance has been set up: inside the play call if the template is in memory, and not at all for a
    /// recycled effect that still has one.
    static Engine::Event<void(int playId)> onEffectCreate;
    /// How many entities may show effects at once; -1 for no limit.
    static int maxEntityVisibleCount;

    /// The templates of the game data's effect ids. Scripts fill it.
    static Ref<AssetNames> effectId2AssetName();
    static void set_effectId2AssetName(const Ref<AssetNames>& names);
    /// The recycled effects, oldest first.
    static Ref<Effects> cacheEffectList();
    /// Always 0: the budget keeps its own count.
    static int currentEntityVisibleCount() { return 0; }

    /// Once, before the first play. Later calls do nothing.
    static void Initialize();

    /// `entityId` is -1 for an effect of no entity. An `effectId` without a template is logged and gives none.
    static Ref<PEffect> PlayEffect(int effectId, int entityId);
    static Ref<PEffect> PlayEffect(std::string assetName, int entityId);
    /// The middle six are the arguments of SetLineRenderData.
    static Ref<PEffect> PlayLineEffect(const std::string& assetName, int Enitiy1, int Enitiy2,
                                       const std::string& BoneName1, const std::string& BoneName2, float originalL,
                                       bool alpha, int entityId);
    /// Recycles the effect with that play id. False when it is not playing.
    static bool DeleteEffect(int id);
    /// Disposes of the recycled effects, except those marked `isDontDestroy`.
    static void ClearCache();

    /// Whether an effect played on that entity now would show, by the count of the last late step. Ids below 2 always
    /// do.
    static bool IsCullingVisible(int entityId);
    static void CallCreateEvent(int effectId);

private:
    void OnLateUpdate() override;
    void OnDestroy() override;

    static void GlobalQualityOnChange(QualityManager::QualityLevel last, QualityManager::QualityLevel current);

    /// Play ids of the late step under way: all of them, and those that ended. Kept only for their memory.
    std::vector<int> m_PassIds;
    std::vector<int> m_EndedIds;
};

} // namespace BigWorld
