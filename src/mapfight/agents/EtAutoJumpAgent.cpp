/*
 * Starts a scripted jump when the entity enters a collider with a skip trigger or jump links, and
 * refuses the link just taken. Both kinds follow one path: compare with the remembered link,
 * remember the new one, lock movement, turn to the end, call the script. The script answers with
 * StopJump, which lifts the lock but keeps start and end; Update drops those once the entity has
 * moved off. The count of jumps in a group is stored in the group itself.
 */
#include "mapfight/agents/EtAutoJumpAgent.h"

#include "engine/navigation/NavigationLink.h"
#include "mapfight/agents/EtMoveAgent.h"
#include "scene/jump/AutoJumpLinks.h"

namespace RUdar::Scene {

namespace {

/// A movement target this near the link's start led there; it is done with once the jump begins.
constexpr float kTargetNearStart = 2;
/// How far the entity must walk from the last link's end before that link can be taken again.
constexpr float kLeaveDistance = 2;

} // namespace

EtAutoJumpAgent::EtAutoJumpAgent(const Ref<Engine::Transform>& trans, const Ref<EtMoveAgent>& moAt)
    : m_transfrom(trans), m_moveAgent(moAt) {}

bool EtAutoJumpAgent::isGroupJump() const {
    return bool(m_lastGroup);
}

bool EtAutoJumpAgent::lastSkip() const {
    return !m_lastGroup || m_lastGroup->jumpFinish();
}

void EtAutoJumpAgent::OnColliderEnter(const Ref<Engine::Collider>& other) {
    if (!other) return;
    if (const Ref<SkipTriggerScript> script = other->GetComponent<SkipTriggerScript>()) {
        TriggerJump(*script);
        return;
    }
    const std::vector<Ref<AutoJumpLinks>> links = other->GetComponentsInChildren<AutoJumpLinks>();
    if (links.empty()) return;
    if (!m_lastGroup) {
        if (links.front()->group) links.front()->group->jumpstep = 0;
        LinkJump(*links.front());
        return;
    }
    // While a group is remembered, links outside it are ignored, so a chain cannot switch midway.
    for (const Ref<AutoJumpLinks>& link : links) {
        if (link->group == m_lastGroup) {
            LinkJump(*link);
            return;
        }
    }
}

// After a jump from A to B, every link starting at A and the link from B to A count as taken; one
// from B to C does not.
bool EtAutoJumpAgent::IsLastLink(const Ref<Engine::Transform>& start, const Ref<Engine::Transform>& end) const {
    return m_lastStart == start || (m_lastEnd == start && m_lastStart == end);
}

void EtAutoJumpAgent::Remember(const Ref<Engine::Transform>& start, const Ref<Engine::Transform>& end) {
    m_lastEnd = end;
    m_lastStart = start;
    if (end) endPos = end->position();
    if (m_moveAgent && start && Vector3::Distance(m_moveAgent->ctargetPos(), start->position()) <= kTargetNearStart)
        m_moveAgent->set_ctargetPos(Vector3::zero());
}

void EtAutoJumpAgent::TriggerJump(const SkipTriggerScript& script) {
    const Ref<Engine::NavigationLink>& link = script.offLink;
    if (!link) return;
    const Ref<Engine::Transform> start = link->startTransform(), end = link->endTransform();
    if (m_lastStart == start) return;
    if (m_lastEnd == start && m_lastStart == end) {
        // Landed at the far end of a link that leads back.
        m_lastEnd = end, m_lastStart = start;
        return;
    }
    // Remember comes first because FaceEnd reads endPos. The callback goes last: a script that
    // lands the jump at once calls StopJump, which must find the flag and the lock set.
    Remember(start, end);
    StartJump();
    FaceEnd();
    LaunghJump(script.jumpIdForward);
}

void EtAutoJumpAgent::LinkJump(const AutoJumpLinks& link) {
    if (IsLastLink(link.start, link.end)) return;
    // The first link of a group takes the count from 0 to 1; a second one entered before StopJump
    // makes it 2.
    if (link.group) ++link.group->jumpstep;
    m_lastGroup = link.group;
    Remember(link.start, link.end);
    StartJump();
    FaceEnd();
    LaunghJump2(link.configCode);
}

void EtAutoJumpAgent::StartJump() {
    m_isJumpping = true;
    if (!m_moveAgent) return;
    m_moveAgent->set_LockMove(true);
    m_moveAgent->RotateFinish();
    if (m_moveAgent->IsMoveing()) m_moveAgent->MoveFinish(true);
}

// Level, so that a jump up or down does not tilt the entity.
void EtAutoJumpAgent::FaceEnd() {
    if (!m_transfrom) return;
    const Vector3 here = m_transfrom->position();
    // An end straight above or below gives LookAt no direction, so the facing stays.
    if (Vector3{endPos.x, here.y, endPos.z} != here) m_transfrom->LookAt({endPos.x, here.y, endPos.z});
}

void EtAutoJumpAgent::Update() {
    // Not tested in mid-jump, when the entity may still be far from the end and would forget the
    // link.
    if (m_isJumpping || !m_lastEnd || !m_transfrom) return;
    if (Vector3::Distance(m_transfrom->position(), m_lastEnd->position()) > kLeaveDistance) ResetOld();
}

void EtAutoJumpAgent::StopJump() {
    // Only a jump's own lock is lifted; a stray call leaves a lock set elsewhere alone.
    if (m_isJumpping && m_moveAgent) m_moveAgent->set_LockMove(false);
    m_isJumpping = false;
    if (m_lastGroup) m_lastGroup->jumpstep = 0;
    m_lastGroup = nullptr;
}

void EtAutoJumpAgent::ResetOld() {
    m_lastStart = nullptr;
    m_lastEnd = nullptr;
    if (m_lastGroup) m_lastGroup->jumpstep = 0;
    m_lastGroup = nullptr;
}

void EtAutoJumpAgent::Reset() {
    ResetOld();
    LaunghJump = nullptr;
    LaunghJump2 = nullptr;
}

void EtAutoJumpAgent::Clean() {
    Reset();
    m_moveAgent = nullptr;
}

} // namespace RUdar::Scene
