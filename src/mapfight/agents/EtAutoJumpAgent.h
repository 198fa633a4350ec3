#pragma once

#include "engine/base/Event.h"
#include "engine/physics/Collider.h"

class AutoJumpGroup;
class AutoJumpLinks;
class SkipTriggerScript;

namespace RUdar::Scene {

class EtMoveAgent;

/// The local player's jumps along the scene's jump links: when the entity walks into a link, the agent stops and locks
/// its movement, turns it towards the far end and hands the jump to the scripts, which land it with StopJump. A link
/// just taken is not taken again until the entity has walked away from its end.
class EtAutoJumpAgent : public Engine::Counted {
public:
    using Vector3 = Engine::Vector3;

    /// Where the current link ends.
    Vector3 endPos;
    /// A trigger link: its forward jump id.
    Engine::Callback<void(std::string jumpId)> LaunghJump;
    /// A jump link: its configuration code.
    Engine::Callback<void(int configCode)> LaunghJump2;
    int entityType = -1;

    EtAutoJumpAgent(const Ref<Engine::Transform>& trans, const Ref<EtMoveAgent>& moAt);

    bool isJumpping() const { return m_isJumpping; }
    Ref<EtMoveAgent> moveAgent() const { return m_moveAgent; }
    Ref<AutoJumpGroup> lastGroup() const { return m_lastGroup; }
    Ref<Engine::Transform> lastEndTrriger() const { return m_lastEnd; }
    Ref<Engine::Transform> lastStartTrriger() const { return m_lastStart; }
    /// A group is remembered.
    bool isGroupJump() const;
    /// No group is remembered, or all the links of the remembered one have been jumped.
    bool lastSkip() const;

    /// A volume that the entity has entered.
    void OnColliderEnter(const Ref<Engine::Collider>& other);
    /// Forgets the last link once the entity is more than 2 units from its end.
    void Update();
    /// The jump has landed: unlocks the movement; the link stays remembered.
    void StopJump();
    void ResetOld();
    void Reset();
    void Clean();

private:
    void TriggerJump(const SkipTriggerScript& script);
    void LinkJump(const AutoJumpLinks& link);
    /// Whether that link was just taken, in either direction.
    bool IsLastLink(const Ref<Engine::Transform>& start, const Ref<Engine::Transform>& end) const;
    void Remember(const Ref<Engine::Transform>& start, const Ref<Engine::Transform>& end);
    void StartJump();
    void FaceEnd();

    Ref<Engine::Transform> m_transfrom;
    Ref<EtMoveAgent> m_moveAgent;
    Ref<AutoJumpGroup> m_lastGroup;
    Ref<Engine::Transform> m_lastEnd;
    Ref<Engine::Transform> m_lastStart;
    bool m_isJumpping = false;
};

} // namespace RUdar::Scene
