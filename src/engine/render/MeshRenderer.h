#pragma once

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct StaticBatchShare;

/// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
    /// A new object named after the shape, with a filter, a renderer and the default material.
    static Ref<SceneObject> CreatePrimitive(PrimitiveShape shape);

    Bounds bounds() const override;
    /// True after StaticBatching::Combine, while its pose, its mesh and its place in the lightmap are as they were
    /// then.
    bool isPartOfStaticBatch() const;

protected:
    void AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) override;
    bool CastsShadows() const override { return true; }
    void ReleaseResources() override;

private:
    friend class StaticBatching;

    /// Null without a living mesh.
    Mesh* FindMesh() const;

    mutable WeakRef<MeshFilter> m_Filter;
    std::shared_ptr<const StaticBatchShare> m_Batch;
};

} // namespace Engine
