#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

namespace XGUI {

/// The outline within which an image takes hits, in the local units of its object.
class HitPolygon : public Engine::Component {
public:
    /// Without any, the outline is the object's rectangle.
    STORED std::vector<Engine::Vector2> points;

    /// For a world point on the object's plane.
    bool OverlapPoint(Engine::Vector3 worldPoint) const;
};

} // namespace XGUI
