#pragma once

#include "core/DictionaryExt.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "render/QualityManager.h"
#include "world/GMEntity.h"

namespace BigWorld {

class GMEntityHotRadiusComponet;
class GMEntityNGridComponent;
class GMEntityVisibleComponet;
class GMEntityVisibleHUDComponet;
class GMEntityZoneComponet;

/// The one registry of world entities, which also steps them each frame. An entity is live, cached (released, but kept
/// under its id) or pooled. One that is shown without an avatar waits in a queue, which is served every second frame.
///
/// Scripts may create, cache and delete entities from any callback.
class GMEntityManager : public Engine::Behaviour {
public:
    using EntityTable = DictionaryExt<int, Ref<GMEntity>>;

    /// Raised before the entities are stepped.
    static Engine::Event<void()> onUpdateEvent;

    /// Movement follows a slope while the ground ahead is higher than the ground behind by an amount between these.
    Engine::Vector2 m_GroundNormalAngle = kGroundNormalAngle;
    /// How far ahead and behind the ground is probed.
    float groundNormalUnit = 1;
    PROPERTY static Engine::Vector2 GroundNormalAngle();
    PROPERTY static float GroundNormalUnit();

    /// Once, after the main camera exists and before the first entity. Later calls do nothing.
    static void Initialize();

    /// Ids start at 1 and are never used again. The entity is hidden until the culling group and the budget show it.
    static Ref<GMEntity> CreateEntity(int entityType);
    /// Brings a cached entity back. When there is none under that id, warns and creates one with a new id.
    static Ref<GMEntity> CreateCacheEntity(int entityType, int id);
    /// Both give false for an entity that is not live, or whose release is already under way.
    static bool CacheEntity(int id);
    static bool DeleteEntity(int id);

    /// Live entities only.
    static Ref<GMEntity> GetEntity(int id);
    /// The live entities, in the order of their creation.
    static const Ref<EntityTable>& entityMap();
    static bool IsWaitCreate(int id);
    /// Since the last frame pass.
    static int currFrameCreateCount();

    /// The scene's shadow and the interest grid centre on it.
    static const Ref<GMEntity>& localEntity();
    static void set_localEntity(const Ref<GMEntity>& entity);
    /// While set, no avatars are made, and culling, hot radii and the interest grid rest.
    static bool pauseCreate();
    static void set_pauseCreate(bool paused);

    /// All are none before Initialize.
    static Ref<XCullingGroup> entityCullingGroup();
    static Ref<GMEntityVisibleComponet> entityVisibleComponet();
    static Ref<GMEntityVisibleHUDComponet> entityHUDVisibleComponet();
    static Ref<GMEntityHotRadiusComponet> entityHotRadiusComponet();
    static Ref<GMEntityZoneComponet> entityZoneComponet();
    static Ref<GMEntityNGridComponent> entityNGridComponet();
    HOST_ONLY static Ref<GMEntityManager> instance();
    HOST_ONLY static Ref<Engine::Transform> s_Transform();
    /// The parent of head HUDs that wait to be used again.
    HOST_ONLY static Ref<Engine::Transform> s_Pool_HUD();

    /// The late passes over head HUDs, floating texts and scene HUDs. Their other members are in hud/.
    void HUD_Update();
    void HUDFloat_Update();
    void HUDScene_Update();

private:
    static constexpr Engine::Vector2 kGroundNormalAngle{-1.5f, 1.25f};

    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    template <class Step> void StepEntities(Step step);
    void CreateNextAvatar();
    static void AddSideComponents(Engine::SceneObject& root);
    static void GlobalQualityOnChange(QualityManager::QualityLevel last, QualityManager::QualityLevel current);
    static void OnCullingGroupVisibleChange(const Ref<XCullingGroup::ICulling>& object, bool visible);

    bool m_PauseCreate = false;
    /// The ids that a pass visits, in the map's order when they were taken.
    std::vector<int> m_PassIds;
    /// Beside m_PassIds, while the entity map's version is m_PassVersion; the map holds them.
    std::vector<GMEntity*> m_PassEntities;
    std::uint64_t m_PassVersion = 0;
};

} // namespace BigWorld
