/*
 * Keeps a collider's geometry and bounds in step with its object, working them out on demand
 * instead of at each change. A change of pose or measure goes through Reshape, which marks both
 * caches stale and notes the change with the collision world; the next question rebuilds what it
 * needs, for a solid the bounds alone where they suffice. The caches hold only while the collider
 * is in the world, from OnEnable to OnDisable; outside it each question computes anew.
 */
#include "engine/physics/Collider.h"

#include "engine/base/Error.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

Collider::Collider() = default;
Collider::~Collider() = default;

Bounds Collider::bounds() const {
    return HasShape() ? m_ShapeBounds : Bounds(transform()->position(), Vector3::zero());
}

Ref<RigidBody> Collider::attachedRigidBody() const {
    return GetComponentInParent<RigidBody>();
}

const CollisionShape* Collider::shape() const {
    if (m_ShapeIsCurrent) return m_Shape.get();
    RequireAlive();
    // The transform reports its next change only once its pose has been read, which a missing mesh would skip.
    ownTransform().worldVersion();
    Place(m_Shape);
    if (m_Shape) {
        m_ShapeBounds = m_Shape->bounds();
        if (!m_ShapeBounds.min().isFinite() || !m_ShapeBounds.max().isFinite()) m_Shape.reset();
    }
    m_HasShape = m_Shape != nullptr;
    // Outside the world both flags stay false, so a template or a disabled collider is placed
    // again at every call.
    m_ShapeIsCurrent = m_BoundsAreCurrent = m_InWorld;
    return m_Shape.get();
}

bool Collider::HasShape() const {
    if (m_BoundsAreCurrent) return m_HasShape;
    RequireAlive();
    ownTransform().worldVersion();
    const std::optional<RoundedBox> solid = Solid();
    // Without a solid the geometry has to be placed, and shape() then sets the bounds and flags
    // itself.
    if (!solid) return shape() != nullptr;
    // As the shape would give them, so that placing it later changes nothing.
    m_ShapeBounds = solid->bounds();
    m_HasShape = m_ShapeBounds.min().isFinite() && m_ShapeBounds.max().isFinite();
    m_BoundsAreCurrent = m_InWorld;
    return m_HasShape;
}

void Collider::Place(std::unique_ptr<CollisionShape>& slot) const {
    if (const std::optional<RoundedBox> solid = Solid())
        CollisionShape::Place(slot, *solid);
    else
        slot.reset();
}

Collider::TriggerSwitch& Collider::TriggerSwitch::operator=(bool on) {
    if (on == m_On) return *this;
    m_On = on;
    // The shape stays; only the tree of triggers changes.
    if (m_Collider.m_InWorld) CollisionWorld::Current().NoteChange(m_Collider);
    return *this;
}

void Collider::Reshape() noexcept {
    m_ShapeIsCurrent = m_BoundsAreCurrent = false;
    if (m_InWorld) CollisionWorld::Current().NoteChange(*this);
}

void Collider::SetMeasure(float& measure, float value) {
    // Thrown before the assignment, so a refused value leaves the measure and the caches as they
    // were.
    if (!std::isfinite(value)) Fail("the collider of {} cannot have a measure of {}", name(), value);
    measure = value;
    Reshape();
}

void Collider::SetMeasure(Vector3& measure, const Vector3& value) {
    if (!value.isFinite()) Fail("the collider of {} cannot have a measure of {}", name(), value.ToString());
    measure = value;
    Reshape();
}

void Collider::OnEnable() {
    WatchPose();
    // Has to precede m_InWorld, which makes ownTransform() follow this pointer. Reshape comes
    // last, as it tells the world nothing while m_InWorld is false.
    m_Pose = transform().get();
    m_InWorld = true;
    ++m_Stay;
    Reshape();
}

void Collider::OnDisable() {
    m_InWorld = false;
    m_ShapeIsCurrent = m_BoundsAreCurrent = false;
    CollisionWorld::Current().Remove(*this);
}

void Collider::ReleaseResources() {
    m_Shape.reset();
}

} // namespace Engine
