#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A sphere, measured in the object's own space. It stays round, and grows with the largest of the object's scales.
class SphereCollider final : public Collider {
public:
    STORED Vector3 center() const { return m_Center; }
    void set_center(Vector3 center) { SetMeasure(m_Center, center); }
    STORED float radius() const { return m_Radius; }
    void set_radius(float radius) { SetMeasure(m_Radius, radius); }

private:
    std::optional<RoundedBox> Solid() const override;

    Vector3 m_Center;
    float m_Radius = 0.5f;
};

} // namespace Engine
