#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// What lines and trails share: a strip through points that faces the camera, whose width and colour go from the start
/// to the end by length. u runs along it. Without a material it is drawn in its plain colours.
class RibbonRenderer : public Renderer {
public:
    STORED float startWidth = 1;
    STORED float endWidth = 1;
    STORED Color startColor = Color::white();
    STORED Color endColor = Color::white();

    Bounds bounds() const override;

protected:
    /// Appends the points, in world space, from the start to the end.
    virtual void CollectPoints(std::vector<Vector3>& points) const = 0;

    void AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) override;

private:
    const std::vector<Vector3>& DistinctPoints() const;
    void BuildStrip(const RenderView& view, const std::vector<Vector3>& points);

    mutable std::vector<Vector3> m_Points;
    Geometry m_Strip;
};

} // namespace Engine
