#pragma once

#include "engine/scene/Object.h"

#include <memory>

namespace Engine {

struct BakedPolygons;

/// The asset that a ".navmesh" file is baked into. A NavigationSurface puts it to use.
class FACTORY_MADE NavigationMesh final : public Object {
public:
    HOST_ONLY explicit NavigationMesh(BakedPolygons polygons);

    /// Throws once the asset is destroyed; whoever took the polygons before may keep them.
    HOST_ONLY const std::shared_ptr<const BakedPolygons>& polygons() const { return RequireAlive(), m_Polygons; }

private:
    Ref<Object> Clone() override;
    void ReleaseResources() override { m_Polygons.reset(); }

    std::shared_ptr<const BakedPolygons> m_Polygons;
};

} // namespace Engine
