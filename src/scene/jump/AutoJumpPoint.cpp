/*
 * Reports entities that enter a jump gate and computes positions along the gate's curves. Gates
 * register by code when created; one whose code is taken waits, and inherits the code when its
 * holder is destroyed. Each update tests the local entity and the auto task robots against the
 * collider's bounds and reports an entry once, until the entity has been found outside again.
 * SetSportData fills the curves that CurveMove reads.
 */
#include "scene/jump/AutoJumpPoint.h"

#include "core/XLogger.h"
#include "engine/scene/Frame.h"
#include "motion/CurvePaths.h"
#include "scene/jump/JumpMarks.h"
#include "world/GMEntityManager.h"
#include "world/movement/EntityJump.h"
#include "world/movement/EntityMover.h"
#include "world/movement/GMEntityBehaviour.h"

using namespace Engine;
using namespace BigWorld;

namespace {

struct Gates {
    Ref<AutoJumpPoint::GateMap> byCode = New<AutoJumpPoint::GateMap>();
    /// Those whose code is taken.
    std::vector<Ref<AutoJumpPoint>> waiting;
};

GameStatic<Gates> s_Gates;

} // namespace

Ref<AutoJumpPoint::GateMap> AutoJumpPoint::JumpPoints() {
    return s_Gates->byCode;
}

void AutoJumpPoint::OnCreate() {
    // Kept apart from `m_ConfigCode`, so that OnDestroy removes the key used here even if the code
    // has changed since.
    m_RegisteredCode = m_ConfigCode;
    if (JumpPoints()->ContainsKey(m_RegisteredCode)) {
        XLogger::WARNING_Format("the jump gate {0} has the code {1}, which another gate holds", name(), m_ConfigCode);
        s_Gates->waiting.emplace_back(this);
    } else {
        JumpPoints()->Set(m_RegisteredCode, this);
    }

    m_collider = GetComponent<Collider>();
    m_Link = GetComponent<NavigationLink>();
    if (m_Link) JumpMarks::MakeOneWay(*m_Link);
    JumpMarks::MarkAsGate(owner(), "JumpPoint");
    set_enabled(true);
}

void AutoJumpPoint::OnEnable() {
    // With -1 the gate keeps the curves it already has.
    if (curveId != -1) SetSportData(curveId);
}

void AutoJumpPoint::OnDestroy() {
    std::vector<Ref<AutoJumpPoint>>& waiting = s_Gates->waiting;
    // A waiting gate does not hold the map entry, so it must leave without removing the entry of
    // the gate that does.
    if (std::erase(waiting, this) > 0) return;
    JumpPoints()->Remove(m_RegisteredCode);
    // The gate that has waited longest for this code takes over. If A holds 7 while B and C wait
    // for it, destroying A gives 7 to B, and C goes on waiting.
    const auto heir =
        std::ranges::find_if(waiting, [&](const auto& gate) { return gate->m_RegisteredCode == m_RegisteredCode; });
    if (heir == waiting.end()) return;
    JumpPoints()->Set(m_RegisteredCode, *heir);
    waiting.erase(heir);
}

void AutoJumpPoint::OnUpdate() {
    // Robots are collected first, because reporting an entry runs code that may change the entity
    // map. For the same reason each is asked again below whether it is still a robot.
    std::vector<Ref<GMEntity>> robots;
    for (const auto& [id, entity] : *GMEntityManager::entityMap())
        if (entity->IsAutoTaskRobot()) robots.push_back(entity);
    DetectionInAABB(GMEntityManager::localEntity());
    for (const Ref<GMEntity>& robot : robots)
        if (robot->IsAutoTaskRobot()) DetectionInAABB(robot);
}

void AutoJumpPoint::DetectionInAABB(const Ref<GMEntity>& entity) {
    if (!entity || !entity->transform() || !m_collider) return;
    if (!m_collider->bounds().Contains(entity->transform()->position())) {
        // Forgetting the entity here lets its next entry be reported again.
        m_EntitiesInside.erase(entity->entityId());
    } else if (m_EntitiesInside.insert(entity->entityId()).second) {
        // Held locally, so that the collider reference outlasts the call even if the gate is
        // destroyed during it.
        const Ref<Collider> collider = m_collider;
        entity->mover().jump().entityBehaviour()->onControllerColliderTriggerEnter(collider);
    }
}

void AutoJumpPoint::SetSportData(int curveId) {
    const Ref<SportLibrary::SportCurve> source = CurvePaths::Find(curveId);
    // An unknown id leaves the present curves as they are.
    if (!source) return;
    curveForward = source->curveFoward;
    curveRight = source->curveRight;
    curveUp = source->curveUp;
    curve3DPosX = source->curve3DPosX;
    curve3DPosY = source->curve3DPosY;
    curve3DPosZ = source->curve3DPosZ;
}

void AutoJumpPoint::Resert() {
    curveForward = curveRight = curveUp = curve3DPosX = curve3DPosY = curve3DPosZ = Curve();
}

// Normal runs from the stored start to the target, while D3 takes the position from its three
// curves alone and adds neither.
Vector3 AutoJumpPoint::CurveMove(float time) {
    Vector3 position;
    if (curveType == CurveType::Normal) position = GetMotionPos(time);
    if (curveType == CurveType::D3) GetMotionPos3DCurve(time, position);
    return position;
}

Vector3 AutoJumpPoint::GetMotionPos(float v) const {
    const CurvePaths::Line line{curveForward, curveRight, curveUp, m_StartPos, mirror};
    return CurvePaths::AlongLine(line, m_TargetPos, v);
}

void AutoJumpPoint::GetMotionPos3DCurve(float v, Vector3& resultPos) const {
    // Without a sample the result is zero. The mirror scales each axis, so (-1, 1, 1) turns (2, 3,
    // 4) into (-2, 3, 4).
    const std::optional<Vector3> point = CurvePaths::Sample(curve3DPosX, curve3DPosY, curve3DPosZ, v);
    resultPos = Vector3::Scale(point.value_or(Vector3::zero()), mirror);
}
