#pragma once

#include "engine/base/Event.h"
#include "engine/base/Map.h"
#include "mapfight/BaseEntity.h"

namespace Engine {
class CharacterController;
class ClipPlayer;
class Collider;
class SkinnedMeshRenderer;
} // namespace Engine
class SceneObjectPool;

namespace RUdar::Scene {

class EtAnimAgent;
class EtAutoJumpAgent;
class EtAvatarAnimAgent;
class EtConstraintAgent;
class EtMoveAgent;
class EtTriggerAgent;
class ETBoundAgent;
class EtDeadDissolveAgent;
class EtEffectAgent;
class EtGhostEyeAgent;
class EtReflectiveAgent;
class EtStoneAgent;
class FTMotionsAgent;

/// One fighter of a map fight, made and driven by the scripts and keyed by a combined id. It owns its scene object,
/// two auxiliary children and agents that are made on first use: movement, jumps, triggers, animation and avatar.
/// Each frame while live it steps the agents it has, the avatar and animation ones every fifth frame.
class GameEntity : public BaseEntity {
public:
    using Vector3 = Engine::Vector3;

    /// Only the scripts read and fill it.
    static Ref<Engine::Map<Ref<GameEntity>, bool>> g_total();

    /// Ignore jump-link volumes.
    bool invalidAutoJump = false;
    /// Of the collider as last fitted.
    float boxRadius = 0.5f;
    float boxHeight = 1;

    /// Active under "Entities", with the head anchor "Head_temp" at (0, 3.5, 0); not updated until Live (true).
    explicit GameEntity(const std::string& name);

    /// Names it, gives it its type and key, registers its head anchor and makes its trigger agent.
    void InitByLua(const std::string& sname, int eType, const std::string& combineid);

    int entityType() const { return m_entityType; }
    bool blive() const { return m_blive; }
    bool visible() const { return m_visible; }
    bool inScnece() const { return m_inScnece; }

    PROPERTY Ref<EtMoveAgent> moveAgent();
    /// Makes the jump agent on first call; every call sets its callbacks.
    Ref<EtAutoJumpAgent> GetSkipAgent(const Engine::Callback<void(std::string)>& lanuchFun,
                                      const Engine::Callback<void(int)>& autoJumpFun);
    PROPERTY Ref<ETBoundAgent> bundAgent();
    PROPERTY Ref<EtAvatarAnimAgent> avatarAgent();
    /// None while the avatar has no body skeleton.
    PROPERTY Ref<EtAnimAgent> aimAgent();
    PROPERTY Ref<EtTriggerAgent> triggerAgent();
    PROPERTY Ref<EtConstraintAgent> constraintAgent();
    /// The hit motions, on the entity's transform.
    PROPERTY Ref<FTMotionsAgent> motionAgent();
    /// The effects on the fighter, on the entity's transform.
    PROPERTY Ref<EtEffectAgent> effectAgent();
    /// The looks of the body, made on first read once the body has a skinned mesh; each read gives them its
    /// renderer again. None while there is no such body, or before.
    PROPERTY Ref<EtReflectiveAgent> reflectiveAgent();
    PROPERTY Ref<EtDeadDissolveAgent> deadDissolveAgent();
    PROPERTY Ref<EtGhostEyeAgent> ghostEyeAgent();
    PROPERTY Ref<EtStoneAgent> stoneAgent();

    PROPERTY Ref<Engine::Transform> transfrom() const { return m_transfrom; }
    std::string combineID() const { return m_combineID; }
    PROPERTY Ref<Engine::Transform> HeadBarTransfrom() const { return head_temp; }
    const std::string& stateName() const { return m_stateName; }
    void set_stateName(const std::string& name);
    Ref<Engine::Collider> mCollider() const { return m_collider; }

    /// A child "Camera_pos" at the head anchor.
    Ref<Engine::Transform> CreateCameraPos();
    /// To the target's position, or back to the head anchor without one.
    void TweenCameraPos(float time, const Ref<Engine::Transform>& target);
    Ref<Engine::CharacterController> CreatBodyCharacterCtrl();
    Ref<Engine::ClipPlayer> GetPartAnimation(int type);
    Ref<Engine::Collider> GetPartCollider(int type);
    void AnimLoadClean();
    void ChangeBodyModel();
    void SwitchAvatar(int num);
    void SetVisiblely(bool bol, bool blimit);
    /// Fits the entity's own solid collider to a part's; false, changing nothing, for the local player.
    bool CorrectCollider(int pType, float bodySize);
    void ResetBodyTrans();
    /// The head anchor becomes that bone of the avatar.
    void UpdateHUDTextBone(int parType, const std::string& boneName);
    /// From the local player's trigger agent.
    HOST_ONLY void OnColliderEnter(Ref<Engine::Collider> other);

    void Update(float deltaTime, float time) override;
    void Dead() override;
    void Live(bool lanuchUpdate) override;
    void Dispose() override;
    void LuaReset() override;
    void CSClean() override;

private:
    Ref<Engine::SceneObject> TakeEmpty(const std::string& key, const std::string& name);
    void Release(const Ref<Engine::Transform>& child, const std::string& key);
    void FixCapsuleCollider(const Ref<Engine::Collider>& source, float bodySize);
    void FixEtCollide(const Ref<Engine::Collider>& source, float bodySize);
    void CleanAnimAgent();
    /// The body's skinned mesh renderer; none without a body part.
    Ref<Engine::SkinnedMeshRenderer> BodyRenderer() const;
    template <class Agent> Ref<Agent> LookAgent(Ref<Agent>& agent);
    void DropReflective();

    Ref<EtMoveAgent> m_moveAgent;
    Ref<EtAnimAgent> m_animAgent;
    Ref<EtAutoJumpAgent> m_autoJumpAgent;
    Ref<ETBoundAgent> m_bundAgent;
    Ref<EtAvatarAnimAgent> m_avatarAgent;
    Ref<EtTriggerAgent> m_triggerAgent;
    Ref<EtConstraintAgent> m_constraintAgent;
    Ref<FTMotionsAgent> m_motionAgent;
    Ref<EtEffectAgent> m_effectAgent;
    Ref<EtReflectiveAgent> m_reflectiveAgent;
    Ref<EtDeadDissolveAgent> m_deadDissolveAgent;
    Ref<EtGhostEyeAgent> m_ghostEyeAgent;
    Ref<EtStoneAgent> m_stoneAgent;
    Ref<Engine::Collider> m_collider;
    Ref<Engine::Transform> head_temp;
    Ref<Engine::Transform> camera_pos;
    Ref<Engine::SceneObject> avatarObj;
    Ref<SceneObjectPool> m_pool_empty;
    std::string m_combineID;
    std::string m_stateName;
    int m_entityType = -1;
    bool m_blive = false;
    bool m_visible = false;
    bool m_inScnece = false;
};

} // namespace RUdar::Scene
