#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class CharacterController;

/// The sides on which a move met something; several may be set.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (int(flags) & int(flag)) != 0;
}

/// One contact of a move.
struct ControllerColliderHit {
    Ref<CharacterController> controller;
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    /// The direction in which the controller was going.
    Vector3 moveDirection;

    /// Those of the collider; none once it is destroyed.
    Ref<SceneObject> sceneObject() const { return collider ? collider->sceneObject() : nullptr; }
    Ref<Transform> transform() const { return collider ? collider->transform() : nullptr; }
};

/// For components that want to know what the controller on their object runs into. The hook runs inside Move.
class HOST_ONLY ControllerHitListener {
public:
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;

protected:
    virtual ~ControllerHitListener() = default;
};

/// A capsule that walks: it slides along walls, climbs gentle slopes and low steps, and sets off triggers. It stays
/// upright however its object turns, has no gravity, and may also be put anywhere through its transform.
class CharacterController final : public Collider {
    // Every placement reads these, so they come first, beside the collider's own fields that it reads as well.
    Vector3 m_Center;
    float m_Radius = 0.5f;
    float m_Height = 2;

public:
    /// The steepest slope that it climbs, in degrees.
    STORED float slopeLimit = 45;
    /// The highest step that it climbs.
    STORED float stepOffset = 0.3f;
    /// The gap that it keeps to what it meets.
    STORED float skinWidth = 0.08f;
    /// Shorter moves are ignored.
    STORED float minMoveDistance = 0.001f;

    /// Raised inside Move for each contact, after the hooks of ControllerHitListener.
    Event<void(const ControllerColliderHit& hit)> onHit;

    STORED Vector3 center() const { return m_Center; }
    void set_center(Vector3 center) { SetMeasure(m_Center, center); }
    STORED float radius() const { return m_Radius; }
    void set_radius(float radius) { SetMeasure(m_Radius, radius); }
    /// From end to end.
    STORED float height() const { return m_Height; }
    void set_height(float height) { SetMeasure(m_Height, height); }

    /// Moves the object by up to `motion`, in world units, inside this call; first out of whatever it was put into.
    /// Solid colliders block it unless their layer and its own ignore each other. While it is disabled nothing moves.
    CollisionFlags Move(Vector3 motion);

    /// Both tell of the last move.
    CollisionFlags collisionFlags() const { return m_Flags; }
    bool isGrounded() const { return HasFlag(m_Flags, CollisionFlags::Below); }

private:
    std::optional<RoundedBox> Solid() const override;
    void OnEnable() override;
    void OnDisable() override;

    /// Moves the object, and adds what it met to `hits`.
    void Walk(const Vector3& motion, std::vector<ControllerColliderHit>& hits);
    void Report(const ControllerColliderHit& hit);

    CollisionFlags m_Flags = CollisionFlags::None;

    /// Kept between moves only for their memory.
    std::vector<Collider*> m_Obstacles;
    std::vector<const CollisionShape*> m_ObstacleShapes;
    std::vector<ControllerColliderHit> m_SpareHits;
};

} // namespace Engine
