#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A capsule along the object's y axis, measured in its own space. Its radius grows with the larger of the other two
/// scales.
class CapsuleCollider final : public Collider {
public:
    STORED Vector3 center() const { return m_Center; }
    void set_center(Vector3 center) { SetMeasure(m_Center, center); }
    STORED float radius() const { return m_Radius; }
    void set_radius(float radius) { SetMeasure(m_Radius, radius); }
    /// From end to end; a capsule that is not higher than wide is a sphere.
    STORED float height() const { return m_Height; }
    void set_height(float height) { SetMeasure(m_Height, height); }

private:
    std::optional<RoundedBox> Solid() const override;

    Vector3 m_Center;
    float m_Radius = 0.5f;
    float m_Height = 2;
};

} // namespace Engine
