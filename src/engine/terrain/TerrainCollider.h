#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class TerrainData;
class TriangleTree;

/// The full surface of a terrain, whatever detail it is drawn with. Foliage does not collide.
class TerrainCollider final : public Collider {
public:
    STORED Ref<TerrainData> terrainData() const { return m_Data; }
    void set_terrainData(const Ref<TerrainData>& data);

private:
    void Place(std::unique_ptr<CollisionShape>& slot) const override;
    void ReleaseResources() override;

    Ref<TerrainData> m_Data;
    mutable std::shared_ptr<TriangleTree> m_Tree;
};

} // namespace Engine
