#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace Engine {

class TerrainData;
class TerrainPatch;
class Texture2D;

/// Draws a terrain with the renderer's first material, whose texture coordinates span the whole of it once. Each camera
/// gets only as many triangles as it needs. For collision, add a TerrainCollider.
class Terrain final : public Renderer {
public:
    Terrain();
    HOST_ONLY ~Terrain() override;

    /// How many pixels the drawn surface may be off the true one.
    STORED float heightmapPixelError = 5;
    STORED bool drawTreesAndFoliage = true;
    /// Ground beyond this distance is drawn with the base map; see TerrainData::baseMapResolution.
    STORED float baseMapDistance = 200;

    STORED Ref<TerrainData> terrainData() const { return m_Data; }
    void set_terrainData(const Ref<TerrainData>& data);

    Bounds bounds() const override;

private:
    void OnLateUpdate() override;
    void ReleaseResources() override;
    void AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) override;
    bool CastsShadows() const override { return true; }

    void MakePatches();
    void AddGround(const RenderView& view, DrawItem draw, DrawList& list);
    void AddFoliage(const RenderView& view, DrawItem draw, DrawList& list);

    Ref<TerrainData> m_Data;
    std::vector<std::unique_ptr<TerrainPatch>> m_Patches;
    /// None while the main texture is no larger than the base map would be.
    Ref<Texture2D> m_BaseMap;
    WeakRef<Texture2D> m_BaseMapSource;
};

} // namespace Engine
