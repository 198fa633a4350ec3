#pragma once

#include "engine/scene/Transform.h"

#include <optional>

namespace BigWorld {

class EffectBones;
class EffectComponents;
class EffectFlight;
class EffectLine;
class EffectLoader;
class EffectLocation;
class EffectQuality;
class EffectTween;
class GMEntity;

/// One playing visual effect: a holder object with an instance of a template below it. PEffectManager makes, steps and
/// recycles it, and scripts configure what the play call gave them. This class has the identity, the life time and the
/// order of the step and of the resets; the rest is in its collaborators, whose members scripts see on the effect.
class FACTORY_MADE PEffect : public Engine::Counted {
public:
    /// A child that shows only from some quality on, with the layer that it has in the template.
    struct PEffectObjectLayerInfo {
        Ref<Engine::SceneObject> sceneObject;
        int layer = 0;
    };

    HOST_ONLY static constexpr int kNoId = -1;

    /// The avatar part in which bones are looked up; the body at first.
    static int defaultBonePart();
    static void set_defaultBonePart(int partType);

    HOST_ONLY PEffect();
    PEffect(const PEffect&) = delete;
    HOST_ONLY ~PEffect() override;

    /// Game seconds from the start to the end; with 0 or less it lives until it is deleted.
    float lifeTime = 0;
    /// Game seconds from the start until the animator's "stateInt" becomes 1.
    float integerTime = 0;
    /// Spares a recycled effect when the cache is cleared. Recycling itself resets it.
    bool isDontDestroy = false;
    /// What the entity budget said when it was played. An effect that is not visible loads nothing.
    bool isCullingVisible = false;
    /// With 0 the template's children move to the layer "FightEffect"; otherwise they keep their layers.
    int layer = 0;

    /// The id of this play.
    int effectId() const { return m_EffectId; }
    int entityId() const { return m_EntityId; }
    const std::optional<std::string>& assetName() const { return m_AssetName; }
    /// None or empty means the entity's root.
    const std::optional<std::string>& boneName() const { return m_BoneName; }
    bool isBoneEffect() const { return m_IsBoneEffect; }
    bool isFollowEffect() const { return m_IsFollowEffect; }
    bool isLineEffect() const { return m_IsLineEffect; }
    /// Stands in for the entity when there is none.
    const Ref<Engine::Transform>& ownerTarget() const { return m_OwnerTarget; }
    /// The holder.
    const Ref<Engine::SceneObject>& sceneObject() const { return m_SceneObject; }
    const Ref<Engine::Transform>& transform() const { return m_Transform; }
    /// The game time of the last start.
    float stime() const { return m_StartTime; }
    bool isEnd() const { return m_IsEnd; }
    /// None when it has no entity, or that is gone.
    Ref<GMEntity> GetGMEntity() const;

    /// Without `go` the holder stays the same.
    void SetBaseData(int effectId, int entityid, const std::optional<std::string>& assetName,
                     const Ref<Engine::SceneObject>& go);
    void SetBoneName(const std::optional<std::string>& boneName);
    void SetIsBoneEffectSign(bool value) { m_IsBoneEffect = value; }
    void SetIsFollowEffectSign(bool value) { m_IsFollowEffect = value; }
    void SetOwnerTarget(const Ref<Engine::Transform>& ownerTarget) { m_OwnerTarget = ownerTarget; }

    /// Starts the clock and, if the effect is visible, places it and asks for its template.
    void Init();
    void Update(float deltaTime);
    /// Gives it this life time from now on. -1 or less changes nothing.
    void DelayDestroy(float time);
    /// The clock, the particles and the animations start over.
    void ReStart();
    /// Resets it for another play. The asset name, the bone name, `isFollowEffect`, the quality settings and the
    /// instance stay.
    void ReleaseCache();
    /// Also gives the instance back and forgets the names. The holder stays.
    void Release();
    /// Releases, and destroys the holder.
    void Dispose();

    /// The manager recycles it in this frame's late step.
    HOST_ONLY void End() { m_IsEnd = true; }
    HOST_ONLY void MakeLineEffect() { m_IsLineEffect = true; }
    HOST_ONLY void ShowHolder(bool shown);
    /// The root of the template's instance; none until it has loaded.
    HOST_ONLY const Ref<Engine::Transform>& instance() const;
    /// The entity's bone of that name, or for "" its root. None while the part has not loaded.
    HOST_ONLY static Ref<Engine::Transform> AnchorOn(const GMEntity& entity, const std::string& boneName);
    /// For the loader: an instance has come below the holder, or is about to be given back.
    HOST_ONLY void OnInstanceReady();
    HOST_ONLY void ForgetInstance();

    HOST_ONLY EffectLoader& loader() const { return *m_Loader; }
    HOST_ONLY EffectLocation& location() const { return *m_Location; }
    HOST_ONLY EffectLine& line() const { return *m_Line; }
    HOST_ONLY EffectComponents& components() const { return *m_Components; }
    HOST_ONLY EffectQuality& quality() const { return *m_Quality; }

private:
    float Age() const;
    void UpdateStateInteger();
    void ResetPlay();

    int m_EffectId = 0;
    int m_EntityId = kNoId;
    std::optional<std::string> m_AssetName;
    std::optional<std::string> m_BoneName;
    bool m_IsBoneEffect = false;
    bool m_IsFollowEffect = false;
    bool m_IsLineEffect = false;
    bool m_IsNeedInteger = true;
    bool m_IsEnd = false;
    float m_StartTime = 0;
    Ref<Engine::Transform> m_OwnerTarget;
    Ref<Engine::SceneObject> m_SceneObject;
    Ref<Engine::Transform> m_Transform;

    INLINE_MEMBERS std::unique_ptr<EffectLoader> m_Loader;
    INLINE_MEMBERS std::unique_ptr<EffectLocation> m_Location;
    INLINE_MEMBERS std::unique_ptr<EffectBones> m_Bones;
    INLINE_MEMBERS std::unique_ptr<EffectFlight> m_Flight;
    INLINE_MEMBERS std::unique_ptr<EffectTween> m_Tween;
    INLINE_MEMBERS std::unique_ptr<EffectLine> m_Line;
    INLINE_MEMBERS std::unique_ptr<EffectComponents> m_Components;
    INLINE_MEMBERS std::unique_ptr<EffectQuality> m_Quality;
};

} // namespace BigWorld
