#pragma once

#include "world/movement/MovementTypes.h"

namespace BigWorld {

class EntityMover;

/// The one move that an entity can have under way. Positions are local.
struct HOST_ONLY MoveState {
    GMEntity::MoveMode mode = GMEntity::MoveMode::NONE;
    /// Between the start hook and the end hook.
    bool moving = false;
    /// The points still to pass, oldest first, unless it holds a report.
    std::vector<Engine::Vector3> points;
    /// The two entries of a server's report stand in the queue; they are no points to walk through.
    bool holdsReport = false;
    /// Where and when, in game time, the rest of the present segment begins.
    Engine::Vector3 startPos;
    double startTime = 0;
    Engine::Vector3 targetPos;
    /// Of the ground last found under the entity.
    Engine::Vector3 groundNormal;

    void ClearPoints() {
        points.clear();
        holdsReport = false;
    }
    void DropFirstPoint() { points.erase(points.begin()); }
    void RestartSegment(const Engine::Vector3& from);
    /// Goes on from `startPos` towards `target` for the time that has passed, and gives the share of the way that
    /// this covered: 1 or more on arrival. The two must be apart.
    float Advance(const Engine::Vector3& target, float speed);
};

/// What the collaborators of an entity's mover share.
class HOST_ONLY MoverPart {
public:
    MoverPart(GMEntity& entity, EntityMover& mover, MoveState& state)
        : m_Entity(entity), m_Mover(mover), m_State(state) {}
    MoverPart(const MoverPart&) = delete;

protected:
    using MoveMode = GMEntity::MoveMode;

    /// A point that is nearer than this counts as reached.
    static constexpr float kReached = 0.05f;

    /// Made before a call that reaches scripts; tests false once they have released the entity.
    class SameLife {
    public:
        explicit SameLife(const GMEntity& entity) : m_Entity(entity), m_Life(entity.life()) {}
        explicit operator bool() const { return m_Entity.life() == m_Life; }

    private:
        const GMEntity& m_Entity;
        int m_Life;
    };

    static Engine::Vector3 Level(const Engine::Vector3& v) { return {v.x, 0, v.z}; }

    Engine::Transform& body() const { return *m_Entity.transform(); }
    Engine::Vector3 position() const { return body().localPosition(); }
    void Place(const Engine::Vector3& point) const { m_Entity.SetPosition(point.x, point.y, point.z); }
    /// The ground under the point, looked for from the entity's own height; that height when there is none.
    float GroundUnder(const Engine::Vector3& point) const;
    /// The same, and remembers its normal.
    float TreadOn(const Engine::Vector3& point) const;
    void WarnOfNoGround(const Engine::Vector3& point) const;
    /// Opens a step of a mode that needs that many queued entries: ends the move without them, and starts it with
    /// them. Says whether the step may go on, which the scripts' start event can prevent.
    bool ContinueWithPoints(size_t count) const;

    GMEntity& m_Entity;
    EntityMover& m_Mover;
    MoveState& m_State;
};

} // namespace BigWorld
