#pragma once

#include "engine/base/List.h"
#include "engine/scene/Behaviour.h"

#include <unordered_set>

namespace Engine {
class NavigationLink;
}

/// A chain of links that are jumped one after another.
class AutoJumpGroup : public Engine::Behaviour {
public:
    /// The groups that have started and are not destroyed.
    static int count() { return s_Count; }

    /// "group_" and a number, unless it is given.
    STORED std::string groupName;
    /// The links jumped so far; whoever jumps counts them.
    int jumpstep = 0;

    bool jumpFinish() const { return jumpstep >= int(m_jumps.size()); }

private:
    friend class AutoJumpLinks;

    void OnStart() override;
    void OnDestroy() override;

    static inline int s_Count = 0;
    /// The instance ids of its links.
    std::unordered_set<int> m_jumps;
    bool m_IsCounted = false;
};

/// A jump of the map fights: a one-way navigation link from `start` to `end`, and a Bezier path between them.
class AutoJumpLinks : public Engine::Behaviour {
public:
    using Vector3 = Engine::Vector3;
    using Points = Engine::List<Vector3>;

    STORED Ref<Engine::Transform> start;
    STORED Ref<Engine::Transform> end;
    /// The number of points of GetPosList.
    STORED int pointLenth = 15;
    STORED Ref<AutoJumpGroup> group;
    STORED int configCode = 0;
    /// The control points between the ends.
    STORED Ref<Engine::List<Ref<Engine::Transform>>> corners = New<Engine::List<Ref<Engine::Transform>>>();

    /// None before the start.
    Ref<Engine::NavigationLink> nvOffLink() const { return m_Link; }

    /// Reads all control points anew, always into the same list.
    Ref<Points> GetCorners();
    /// The path without its start, as it was when first asked for.
    Ref<Points> GetPosList();
    Vector3 Bezier(float t, const Ref<Points>& p) const;
    /// Refills `corners`, or a new list, with BezierPath::Sample.
    Ref<Points> Bezier(const Ref<Points>& p, float totalNum, const Ref<Points>& corners) const;
    /// The point at that time of a jump, by the control points last read. `p` is not used.
    Vector3 BezierTime(float curTime, float totalTime, const Ref<Points>& p = nullptr);
    float BezierTimeLua(float curTime, float totalTime, OUT float& y, OUT float& z);

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<Points> m_ControlPoints;
    Ref<Points> m_PosList;
    Ref<Engine::NavigationLink> m_Link;
};

/// Marks a navigation link of the map fights, and names the jumps that cross it.
class SkipTriggerScript : public Engine::Behaviour {
public:
    STORED std::string jumpIdForward = "100";
    STORED std::string jumpIdBack = "100";
    /// The object's link, from creation on.
    Ref<Engine::NavigationLink> offLink;

private:
    void OnCreate() override;
};
