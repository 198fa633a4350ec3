#include "engine/physics/CapsuleWalk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

/// The capsule stops this far short of what it meets, so that rounding does not snag the next sweep on it.
constexpr float kClearance = 1e-3f;
constexpr float kShortestMotion = 1e-5f;
/// Lets a slope of exactly the limit be walked.
constexpr float kSlopeTolerance = 1e-4f;
/// How far past a contact, and from how far above it, the ground is probed.
constexpr float kProbeReach = 0.01f;
constexpr float kProbeHeight = 0.1f;
/// A contact is on a face, not on an edge, when the cosine between the two normals is at least this.
constexpr float kSameNormal = 0.999f;
constexpr int kMostPushes = 4;

Vector3 Level(const Vector3& v) {
    return Vector3(v.x, 0, v.z);
}

} // namespace

CapsuleWalk::CapsuleWalk(const RoundedBox& capsule, const Rules& rules,
                         std::span<const CollisionShape* const> obstacles)
    : m_Capsule(capsule), m_Rules(rules), m_Obstacles(obstacles),
      m_FlatEnough(std::cos(std::clamp(rules.slopeLimit, 0.0f, 89.0f) * std::numbers::pi_v<float> / 180) -
                   kSlopeTolerance) {}

Bounds CapsuleWalk::ReachOf(const RoundedBox& capsule, const Rules& rules, const Vector3& motion) {
    // Being pushed out of an overlap can carry the capsule about as far as it is large.
    RoundedBox reach = capsule;
    reach.radius += motion.magnitude() + rules.stepOffset + rules.skinWidth + capsule.radius + capsule.halfExtents.y;
    return reach.bounds();
}

void CapsuleWalk::Move(const Vector3& motion) {
    LeaveOverlaps();
    if (const auto ceiling = Advance(Vector3(0, std::max(motion.y, 0.0f), 0))) Record(*ceiling, Side::Above);
    m_Foot = Body(m_Rules.skinWidth).bounds().min().y;

    const Vector3 sideways = Level(motion), offsetBefore = m_Offset;
    const float drop = std::max(-motion.y, 0.0f);
    const float lift = sideways.magnitude() > kShortestMotion ? m_Rules.stepOffset : 0;
    const size_t touchesBefore = m_TouchCount;
    const bool isSound = Walk(sideways, drop, lift);
    const bool isBlocked = std::ranges::any_of(touches(), [](const Touch& t) { return t.side == Side::Beside; });
    if (lift == 0 || (isSound && !isBlocked)) return;

    // The lift itself may be what was in the way, as under a low lintel, so the walk is tried without it as well.
    const CapsuleWalk lifted = *this;
    m_Offset = offsetBefore;
    m_TouchCount = touchesBefore;
    Walk(sideways, drop, 0);
    if (isSound && Vector3::Dot(lifted.m_Offset - m_Offset, sideways) > 0) *this = lifted;
}

void CapsuleWalk::LeaveOverlaps() {
    for (int push = 0; push < kMostPushes; ++push) {
        std::optional<Contact> deepest;
        for (const CollisionShape* obstacle : m_Obstacles) {
            const std::optional<Contact> overlap = obstacle->Overlap(Body(0));
            if (overlap && (!deepest || overlap->distance > deepest->distance)) deepest = overlap;
        }
        if (!deepest || deepest->distance < kClearance) return;
        m_Offset += deepest->normal * (deepest->distance + m_Rules.skinWidth);
    }
}

bool CapsuleWalk::Walk(const Vector3& sideways, float drop, float lift) {
    const float heightBefore = m_Offset.y;
    Advance(Vector3(0, lift, 0));
    const float lifted = m_Offset.y - heightBefore;
    Slide(sideways);
    const std::optional<Touch> ground = Advance(Vector3(0, -lifted - drop, 0));
    if (!ground) return true;
    Record(*ground, Side::Below);
    return m_Offset.y <= heightBefore + kShortestMotion || CanClimb(*ground);
}

void CapsuleWalk::Slide(const Vector3& sideways) {
    Vector3 motion = sideways;
    std::optional<Vector3> lastWall;
    for (int slide = 0; slide < kMostSlides; ++slide) {
        const Vector3 goal = m_Offset + motion;
        const std::optional<Touch> touch = Advance(motion);
        if (!touch) return;
        const Vector3& normal = touch->contact.normal;
        motion = Level(goal - m_Offset);
        if (CanClimb(*touch)) {
            Record(*touch, Side::Below);
            motion.y = -Vector3::Dot(motion, normal) / normal.y;
            continue;
        }
        Record(*touch, Side::Beside);
        const Vector3 wall = Level(normal).normalized();
        motion -= wall * Vector3::Dot(motion, wall);
        const bool isCornered = lastWall && Vector3::Dot(motion, *lastWall) < -kShortestMotion;
        if (isCornered || Vector3::Dot(motion, sideways) <= 0) return;
        lastWall = wall;
    }
}

std::optional<CapsuleWalk::Touch> CapsuleWalk::Advance(const Vector3& motion) {
    const float length = motion.magnitude();
    if (length <= kShortestMotion) return std::nullopt;
    const Vector3 direction = motion / length;
    const RoundedBox body = Body(m_Rules.skinWidth - kClearance);

    std::optional<Touch> first;
    for (size_t i = 0; i < m_Obstacles.size(); ++i) {
        const float reach = first ? first->contact.distance : length;
        if (const auto contact = m_Obstacles[i]->Sweep(body, direction, reach, InitialOverlap::BlocksApproach))
            first = Touch{i, Side::Beside, *contact, direction};
    }
    if (!first) {
        m_Offset += motion;
        return std::nullopt;
    }
    const float closing = std::max(-Vector3::Dot(direction, first->contact.normal), kShortestMotion);
    m_Offset += direction * std::max(first->contact.distance - kClearance / closing, 0.0f);
    return first;
}

bool CapsuleWalk::CanClimb(const Touch& touch) const {
    const Contact& contact = touch.contact;
    if (contact.normal.y <= kSlopeTolerance) return false;

    // On the edge of a step the contact's normal is steep although the tread is flat; only the ground just past the
    // contact tells a step from a slope.
    const Vector3 above =
        contact.point - Level(contact.normal).normalized() * kProbeReach + Vector3(0, kProbeHeight, 0);
    const auto ground = m_Obstacles[touch.obstacle]->CastRay(above, Vector3(0, -1, 0), 2 * kProbeHeight);
    const Vector3& surface = ground ? ground->normal : contact.normal;
    if (std::max(surface.y, contact.normal.y) < m_FlatEnough) return false;
    if (ground && Vector3::Dot(surface, contact.normal) >= kSameNormal) return true;

    const float crestOfSlope = (m_Capsule.radius + m_Rules.skinWidth) * (1 - m_FlatEnough);
    return contact.point.y - m_Foot <= std::max(m_Rules.stepOffset, crestOfSlope) + kClearance;
}

void CapsuleWalk::Record(Touch touch, Side side) {
    touch.side = side;
    m_Touches.at(m_TouchCount++) = touch;
}

RoundedBox CapsuleWalk::Body(float padding) const {
    RoundedBox body = m_Capsule;
    body.center += m_Offset;
    body.radius = std::max(body.radius + padding, 0.0f);
    return body;
}

} // namespace Engine
