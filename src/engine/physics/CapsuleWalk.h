#pragma once

#include "engine/physics/CollisionShape.h"

#include <array>
#include <span>

namespace Engine {

/// One move of an upright capsule among obstacles: it lifts itself by a step, slides sideways and comes down again.
class HOST_ONLY CapsuleWalk {
public:
    struct Rules {
        /// In degrees.
        float slopeLimit;
        float stepOffset;
        /// The gap that the capsule keeps to everything.
        float skinWidth;
    };

    enum class Side { Beside, Above, Below };

    struct Touch {
        /// An index into the obstacles.
        size_t obstacle;
        Side side;
        Contact contact;
        Vector3 direction;
    };

    CapsuleWalk(const RoundedBox& capsule, const Rules& rules, std::span<const CollisionShape* const> obstacles);

    /// The space that a move can reach, and so the space whose obstacles it must be given.
    static Bounds ReachOf(const RoundedBox& capsule, const Rules& rules, const Vector3& motion);

    void Move(const Vector3& motion);

    /// How far the capsule has come.
    Vector3 displacement() const { return m_Offset; }
    std::span<const Touch> touches() const { return std::span(m_Touches).first(m_TouchCount); }

private:
    static constexpr int kMostSlides = 4;

    void LeaveOverlaps();
    /// False when the move ends on higher ground that the capsule may not climb.
    bool Walk(const Vector3& sideways, float drop, float lift);
    void Slide(const Vector3& sideways);
    /// Goes as far along the motion as is free.
    std::optional<Touch> Advance(const Vector3& motion);
    bool CanClimb(const Touch& touch) const;
    void Record(Touch touch, Side side);
    RoundedBox Body(float padding) const;

    RoundedBox m_Capsule;
    Rules m_Rules;
    std::span<const CollisionShape* const> m_Obstacles;
    /// The least upward part of the normal of a slope that can be walked.
    float m_FlatEnough;
    Vector3 m_Offset;
    /// The height from which steps are measured.
    float m_Foot = 0;
    std::array<Touch, kMostSlides + 2> m_Touches;
    size_t m_TouchCount = 0;
};

} // namespace Engine
