#pragma once

#include "engine/render/RibbonRenderer.h"

namespace Engine {

/// The path that its object has just taken, starting at the object. Disabling it clears the trail.
class TrailRenderer : public RibbonRenderer {
public:
    /// How long a point lasts, in game seconds.
    STORED float time = 5;
    STORED float minVertexDistance = 0.1f;
    STORED bool emitting = true;

    int positionCount() const { return int(m_Marks.size()); }
    void Clear() { m_Marks.clear(); }

protected:
    void CollectPoints(std::vector<Vector3>& points) const override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Mark {
        Vector3 position;
        float time;
    };

    /// Oldest first.
    std::vector<Mark> m_Marks;
};

} // namespace Engine
