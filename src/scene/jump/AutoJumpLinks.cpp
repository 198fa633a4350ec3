/*
 * Sets up jump links when they start, counts the groups and samples the Bezier path of a jump. A
 * link enters its instance id in its group at the start and removes it when destroyed, which
 * changes how many jumps the group needs to finish. The path methods share one list of control
 * points: GetCorners rereads it, GetPosList samples it once and keeps the result, and BezierTime
 * uses it as last read.
 */
#include "scene/jump/AutoJumpLinks.h"

#include "engine/base/Format.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "scene/jump/Bezier.h"
#include "scene/jump/JumpMarks.h"

using namespace Engine;

void AutoJumpGroup::OnStart() {
    m_IsCounted = true;
    ++s_Count;
    if (groupName.empty()) groupName = Format("group_{0}", s_Count);
}

void AutoJumpGroup::OnDestroy() {
    // A group can be destroyed before it has started, and then it was never counted.
    if (m_IsCounted) --s_Count;
}

void AutoJumpLinks::OnStart() {
    GetOrAddComponent<BoxCollider>()->isTrigger = true;
    if (const auto line = GetComponent<LineRenderer>()) line->set_enabled(false);
    if (group) group->m_jumps.insert(instanceId());

    m_Link = GetComponent<NavigationLink>();
    // A link already on the object is used only if it joins the same two ends; otherwise it is
    // left alone and another is added.
    if (!m_Link || m_Link->startTransform() != start || m_Link->endTransform() != end)
        m_Link = AddComponent<NavigationLink>();
    m_Link->set_startTransform(start);
    m_Link->set_endTransform(end);
    JumpMarks::MakeOneWay(*m_Link);
    JumpMarks::MarkAsGate(owner(), "EtTrigger");
}

void AutoJumpLinks::OnDestroy() {
    if (group) group->m_jumps.erase(instanceId());
}

Ref<AutoJumpLinks::Points> AutoJumpLinks::GetCorners() {
    if (!m_ControlPoints) m_ControlPoints = New<Points>();
    const auto add = [&](const Ref<Transform>& point) {
        // Missing transforms are skipped, so the list can be shorter than the corners plus two.
        if (point) m_ControlPoints->Add(point->position());
    };
    m_ControlPoints->Clear();
    add(start);
    if (corners) std::ranges::for_each(corners->items, add);
    add(end);
    return m_ControlPoints;
}

Ref<AutoJumpLinks::Points> AutoJumpLinks::GetPosList() {
    // Later changes to `pointLenth` or to the transforms do not reach the kept list.
    if (!m_PosList) m_PosList = Bezier(GetCorners(), float(pointLenth), nullptr);
    return m_PosList;
}

Vector3 AutoJumpLinks::Bezier(float t, const Ref<Points>& p) const {
    return BezierPath::PointAt(t, p->items);
}

Ref<AutoJumpLinks::Points> AutoJumpLinks::Bezier(const Ref<Points>& p, float totalNum,
                                                 const Ref<Points>& corners) const {
    const Ref<Points> samples = corners ? corners : New<Points>();
    samples->items = BezierPath::Sample(p->items, totalNum);
    return samples;
}

Vector3 AutoJumpLinks::BezierTime(float curTime, float totalTime, const Ref<Points>&) {
    // A duration of 0 or less counts as 1, which avoids the division by zero. A time past the end
    // stays at the end: 3 of 2 seconds gives 2 / 2 = 1.
    const float duration = totalTime > 0 ? totalTime : 1;
    // Reads the transforms only if nothing has read them yet, so moving them during a jump does
    // not bend its path.
    return Bezier(std::min(curTime, duration) / duration, m_ControlPoints ? m_ControlPoints : GetCorners());
}

float AutoJumpLinks::BezierTimeLua(float curTime, float totalTime, float& y, float& z) {
    const Vector3 point = BezierTime(curTime, totalTime);
    y = point.y;
    z = point.z;
    return point.x;
}

void SkipTriggerScript::OnCreate() {
    offLink = GetComponent<NavigationLink>();
    GetOrAddComponent<BoxCollider>()->isTrigger = true;
}
