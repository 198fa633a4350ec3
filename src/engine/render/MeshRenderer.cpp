/*
 * Draws an object's mesh, either on its own or as a part of a static batch. AddDraws decides anew
 * on each call: while nothing the batch was built from has changed it adds the batch's runs,
 * otherwise the filter's mesh under the object's own matrix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/StaticBatchShare.h"

namespace Engine {

Ref<SceneObject> MeshRenderer::CreatePrimitive(PrimitiveShape shape) {
    const Ref<Mesh> mesh = Mesh::Primitive(shape);
    const Ref<SceneObject> object = SceneObject::Create(mesh->name());
    object->AddComponent<MeshFilter>()->sharedMesh = mesh;
    object->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::defaultLit());
    return object;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = FindMesh();
    return (mesh ? mesh->bounds() : Bounds()).Transformed(transform()->localToWorldMatrix());
}

bool MeshRenderer::isPartOfStaticBatch() const {
    // The batch is kept even when the answer is false, so putting the old pose or mesh back makes
    // it count again.
    if (!m_Batch) return false;
    const Mesh* mesh = FindMesh();
    return mesh && mesh == m_Batch->mesh.get() && mesh->version() == m_Batch->meshVersion &&
           lightmapScaleOffset.ExactlyEquals(m_Batch->lightmapScaleOffset) &&
           transform()->localToWorldMatrix() == m_Batch->localToWorld;
}

void MeshRenderer::AddDraws(const RenderView&, DrawItem& draw, DrawList& list) {
    if (isPartOfStaticBatch()) {
        draw.isBatched = true;
        // The neutral scale and offset, in place of the renderer's own.
        draw.lightmapScaleOffset = Vector4(1, 1, 0, 0);
        AddMeshDraws(*m_Batch->geometry, m_Batch->runs, draw, list);
    } else if (Mesh* mesh = FindMesh()) {
        // The draw keeps a pointer to the transform's matrix, not a copy.
        draw.localToWorld = &transform()->localToWorldMatrix();
        AddMeshDraws(mesh->geometry(), mesh->subMeshes(), draw, list);
    }
}

void MeshRenderer::ReleaseResources() {
    m_Batch.reset();
    Renderer::ReleaseResources();
}

Mesh* MeshRenderer::FindMesh() const {
    // Looked up again whenever the remembered filter is gone.
    if (!m_Filter) m_Filter = GetComponent<MeshFilter>();
    const MeshFilter* filter = m_Filter.get();
    return filter && filter->sharedMesh ? filter->sharedMesh.get() : nullptr;
}

} // namespace Engine
