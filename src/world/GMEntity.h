#pragma once

#include "world/culling/XCullingGroup.h"

#include <optional>

namespace Engine {
class CharacterController;
class Collider;
} // namespace Engine

namespace BigWorld {

class DoubleMount;
class EntityAnimation;
class EntityHeadLook;
class EntityHotRadii;
class EntityMover;
class EntityParts;
class EntitySkin;
class EntitySkinEffects;
class EntitySkinQuality;
class EntityTargetDraw;
class EntityZones;
class TransitionScrubber;

/// One thing that the scripts place in the world: a player, a monster, a chest. It wraps a scene object, and is made,
/// reused and ended by GMEntityManager. This class has the identity, the reasons for being hidden, and the order of
/// the frame step and of release; the rest is in its collaborators, whose members scripts see on the entity.
///
/// Any call to a script may delete the entity, and even reuse the object for another one: see `life`.
class alignas(64) GMEntity : public Engine::Counted, public XCullingGroup::ICulling {
public:
    /// The reasons for being hidden. The client sets MaxCount, Culling and Distance; scripts set the others.
    enum class EntityVisibleTag {
        None = 0,
        MaxCount = 1,
        Culling = 2,
        EType = 4,
        Other = 8,
        TaskCulling = 16,
        OtherCulling = 32,
        DeathCulling = 64,
        Behaviour = 128,
        Shielding = 256,
        Distance = 512,
        Fps = 1024,
    };

    /// Who the entity is to the game server.
    struct EntityId2Server {
        int type = 0;
        int typeEx = 0;
        int typeEx2 = 0;
        int id = 0;
    };

    /// These are defined in movement/MovementTypes.h.
    enum class MoveMode;
    enum class JumpState;
    enum class StateType;
    struct JumpVo;
    struct CurveJumpVo;
    struct SJumpInfo;

    static int playerType;
    static int AutoTaskRobotType;
    /// The entity has turned shown (1) or hidden (0) through a change of these reasons.
    static Engine::Event<void(int entityId, int reasons, int visible)> onVisibleEvent;

    GMEntity();
    GMEntity(const GMEntity&) = delete;
    HOST_ONLY ~GMEntity() override;

    /// World units per second.
    float moveSpeed = 0;
    /// While this is off the culling sphere stays behind and the group's reports are ignored.
    bool cullingGroupEnabled = false;
    float cullingRadius = 0;

    /// Both are -1 after release.
    int entityId() const { return m_EntityId; }
    int entityType() const { return m_EntityType; }
    /// Changes with every release. A step that has called a script goes on only if this is as it was before.
    HOST_ONLY int life() const { return m_Life; }
    const Ref<Engine::SceneObject>& sceneObject() const { return m_SceneObject; }
    const Ref<Engine::Transform>& transform() const { return m_Transform; }
    /// Real seconds since start-up.
    float releaseTime() const { return m_ReleaseTime; }
    /// The collider's radius, unless a positive one was written.
    float volumeRadius() const;
    void set_volumeRadius(float radius) { m_VolumeRadius = radius; }
    bool isLateUpdateEnabled() const { return m_IsLateUpdateEnabled; }
    HOST_ONLY void EnableLateUpdate(bool enabled);
    /// Whether any entity, in the map or not, has its late update on. Without one, the late pass looks none up.
    HOST_ONLY static bool anyLateUpdates();

    bool IsPlayer() const { return m_EntityType == playerType; }
    bool IsAutoTaskRobot() const { return m_EntityType == AutoTaskRobotType; }
    bool IsLocalPlayer() const;
    void SetEntityId2Server(int type, int typeEx, int typeEx2, int id) {
        m_EntityId2Server = {type, typeEx, typeEx2, id};
    }
    HOST_ONLY const EntityId2Server& entityId2Server() const { return m_EntityId2Server; }
    std::string ToString() const override;

    /// Starts a life, hidden for Culling and MaxCount.
    void SetBaseData(int id, int type, const Ref<Engine::SceneObject>& object);
    /// Makes the main avatar, unless this life already has it.
    void WaitCreate();
    void Update(float deltaTime);
    void LateUpdate(float deltaTime);
    /// Ends a life. The scene object stays, with its avatar, for the next one.
    void Release();
    /// Releases, and lets go of the scene object without destroying it.
    void Dispose();

    /// The reasons for which it is hidden; 0 means shown.
    int visibleTag() const { return m_VisibleTag; }
    /// True clears the reasons, false sets them.
    void SetVisible(int reasons, bool value);
    HOST_ONLY void SetVisible(EntityVisibleTag reason, bool value) { SetVisible(int(reason), value); }
    /// Whether at least one of the reasons is clear; for none, whether the entity is shown.
    bool IsVisible(int reasons = 0) const { return reasons == 0 ? m_VisibleTag == 0 : (reasons & ~m_VisibleTag) != 0; }
    HOST_ONLY bool IsVisible(EntityVisibleTag reason) const { return IsVisible(int(reason)); }
    /// Grows whenever some entity's `visibleTag` is written, so that one who knows what an entity's tag was can tell
    /// that it still is without reading the entity.
    HOST_ONLY static uint64_t visibleTagChanges() { return s_VisibleTagChanges; }

    /// The local pose, as plain numbers, which cost a script no allocation.
    void GetPosition(OUT float& x, OUT float& y, OUT float& z) const;
    void SetPosition(float x, float y, float z);
    /// With a positive `len`, stands the entity on the ground that lies at most that far below.
    void SetPosition(float x, float y, float z, float len);
    void GetScale(OUT float& x, OUT float& y, OUT float& z) const;
    void SetScale(float x, float y, float z);
    void GetEulerAngles(OUT float& x, OUT float& y, OUT float& z) const;
    void SetEulerAngles(float x, float y, float z);
    /// The angles at which the entity would look at that point.
    void GetTargetEulerAngles(float tx, float ty, float tz, OUT float& x, OUT float& y, OUT float& z) const;

    /// The skin's capsule for others than players, if it exists; else the controller, which may be none.
    Ref<Engine::Collider> collider() const;
    /// Made on first use.
    PROPERTY Ref<Engine::CharacterController> moveCharacterController();
    /// The same, but none until it was asked for or a player's skin was made.
    HOST_ONLY const Ref<Engine::CharacterController>& controller() const { return m_Move_CharacterController; }
    HOST_ONLY void UseController(const Ref<Engine::CharacterController>& controller);

    Ref<XCullingGroup> cullingGroup() const override { return m_CullingGroup; }
    void set_cullingGroup(const Ref<XCullingGroup>& group) override { m_CullingGroup = group; }
    /// What the culling group reported last: whether the entity is in view, and its distance band.
    bool cullingVisible() const { return m_CullingVisible; }
    int cullingLod() const { return m_CullingLod; }
    void CullGroup_Update(float deltaTime);
    void OnXCullingVisible(bool visible) override;
    void OnXCullingDistance(int lod, int lodMax) override;

    /// The debug drawer of skill areas: added on first use, and destroyed on release.
    PROPERTY Ref<EntityTargetDraw> entityTargetDraw();

    HOST_ONLY EntityMover& mover() const { return *m_Mover; }
    HOST_ONLY EntitySkin& skin() const { return *m_Skin; }
    HOST_ONLY EntitySkinQuality& skinQuality() const { return *m_SkinQuality; }
    HOST_ONLY EntityAnimation& animation() const { return *m_Animation; }
    HOST_ONLY EntityParts& parts() const { return *m_Parts; }
    HOST_ONLY EntityHeadLook& headLook() const { return *m_HeadLook; }
    HOST_ONLY EntityHotRadii& hotRadii() const { return *m_HotRadii; }
    HOST_ONLY EntityZones& zones() const { return *m_Zones; }

private:
    void Init();
    void OnVisible(bool visible, int reasons);
    void CullGroup_Init();
    void CullGroup_Release();
    void ForgetIdentity();

    // What the frame's update reads of an entity lies in its first two cache lines, with the count and the public
    // fields above, and the rest after them: a crowd's entities leave the cache from one frame to the next, and each
    // line that this spans misses once a frame. No two collaborators have a member of the same name, so their order
    // here is not one that scripts see.
    int m_EntityId = 0;
    int m_EntityType = 0;
    int m_Life = 0;
    /// The group's slot for this entity at the last update; the group checks it.
    int m_CullingSlot = -1;
    int m_VisibleTag = 0;
    static inline uint64_t s_VisibleTagChanges = 0;
    Ref<Engine::SceneObject> m_SceneObject;
    Ref<Engine::Transform> m_Transform;
    Ref<XCullingGroup> m_CullingGroup;
    INLINE_MEMBERS std::unique_ptr<EntityMover> m_Mover;
    INLINE_MEMBERS std::unique_ptr<EntitySkin> m_Skin;
    INLINE_MEMBERS std::unique_ptr<EntityAnimation> m_Animation;
    INLINE_MEMBERS std::unique_ptr<EntityHotRadii> m_HotRadii;

    INLINE_MEMBERS std::unique_ptr<EntitySkinEffects> m_SkinEffects;
    INLINE_MEMBERS std::unique_ptr<EntitySkinQuality> m_SkinQuality;
    INLINE_MEMBERS std::unique_ptr<TransitionScrubber> m_Scrubber;
    INLINE_MEMBERS std::unique_ptr<EntityParts> m_Parts;
    INLINE_MEMBERS std::unique_ptr<EntityHeadLook> m_HeadLook;
    INLINE_MEMBERS std::unique_ptr<DoubleMount> m_DoubleMount;
    INLINE_MEMBERS std::unique_ptr<EntityZones> m_Zones;
    Ref<Engine::CharacterController> m_Move_CharacterController;
    Ref<EntityTargetDraw> m_TargetDraw;
    EntityId2Server m_EntityId2Server;
    float m_ReleaseTime = 0;
    float m_VolumeRadius = 0;
    bool m_IsLateUpdateEnabled = false;
    bool m_CullingVisible = false;
    int m_CullingLod = 0;

public:
    // Behind the fields above, since the frame's update does not read these.
    std::optional<std::string> entityName;
    /// The order in its type's budgets, higher first; -1 is exempt from the budget.
    int visiblePriority = 0;
    int visibleHUDPriority = 0;
};

} // namespace BigWorld
