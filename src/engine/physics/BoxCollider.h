#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A box, measured in the object's own space.
class BoxCollider final : public Collider {
public:
    STORED Vector3 center() const { return m_Center; }
    void set_center(Vector3 center) { SetMeasure(m_Center, center); }
    STORED Vector3 size() const { return m_Size; }
    void set_size(Vector3 size) { SetMeasure(m_Size, size); }

private:
    std::optional<RoundedBox> Solid() const override;

    Vector3 m_Center;
    Vector3 m_Size = Vector3::one();
};

} // namespace Engine
