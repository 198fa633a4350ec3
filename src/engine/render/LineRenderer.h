#pragma once

#include "engine/render/RibbonRenderer.h"

namespace Engine {

/// A line through given points. It starts with two.
class LineRenderer : public RibbonRenderer {
public:
    /// Otherwise the points are local to the object.
    STORED bool useWorldSpace = true;
    /// Joins the last point to the first.
    STORED bool loop = false;

    int positionCount() const { return int(m_Positions.size()); }
    /// New points are zero.
    void set_positionCount(int count);
    /// An index outside the points throws.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    /// Replaces all points, and their count.
    void SetPositions(const std::vector<Vector3>& positions) { m_Positions = positions; }

protected:
    void CollectPoints(std::vector<Vector3>& points) const override;

private:
    STORED std::vector<Vector3> m_Positions{Vector3::zero(), Vector3::forward()};
};

} // namespace Engine
