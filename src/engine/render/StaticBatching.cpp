/*
 * Bakes the meshes under a root into one world-space geometry, where sub-meshes with the same
 * material, lightmap and layer lie side by side. Combine first appends each renderer's vertices
 * and notes a piece for each sub-mesh, then sorts the pieces by group and appends their triangles.
 * Each renderer keeps a share with the common geometry, its own index runs, and the mesh version
 * and matrix it was baked with.
 */
#include "engine/render/StaticBatching.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatchShare.h"

namespace Engine {
namespace {

/// One sub-mesh on its way into the batch.
struct Piece {
    /// Pieces that can be drawn together share this.
    std::tuple<int, int, int> group;
    // Not owned; the renderer's m_Batch holds the share while the pieces are in use.
    StaticBatchShare* share;
    size_t subMesh;
    uint32_t firstVertex;
};

void AppendVertices(const StaticBatchShare& share) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
    // the plain matrix would tilt them.
    const Matrix4x4 normalMatrix = share.localToWorld.inverse().transpose();
    const Vector4& place = share.lightmapScaleOffset;
    for (Vertex vertex : share.mesh->geometry().vertices) {
        vertex.position = share.localToWorld.MultiplyPoint3x4(vertex.position);
        vertex.normal = normalMatrix.MultiplyVector(vertex.normal).normalized();
        vertex.tangent =
            Vector4(share.localToWorld.MultiplyVector(vertex.tangent.xyz()).normalized(), vertex.tangent.w);
        vertex.uv1 = Vector2(vertex.uv1.x * place.x + place.z, vertex.uv1.y * place.y + place.w);
        share.geometry->vertices.push_back(vertex);
    }
}

void AppendTriangles(const Piece& piece) {
    StaticBatchShare& share = *piece.share;
    const Mesh::SubMesh run = share.mesh->subMeshes()[piece.subMesh];
    const auto indices = std::span(share.mesh->geometry().indices).subspan(run.firstIndex, run.indexCount);
    // A negative determinant means the transform mirrors, which reverses the winding. Taking the
    // corners as 0, 2, 1 instead of 0, 1, 2 turns it back.
    const size_t second = share.localToWorld.determinant() < 0 ? 2 : 1;
    std::vector<uint32_t>& all = share.geometry->indices;
    // Recorded before the indices are pushed, while the size is still where this run starts.
    share.runs[piece.subMesh] = {uint32_t(all.size()), run.indexCount};
    for (size_t i = 0; i < indices.size(); i += 3) {
        for (const size_t corner : {size_t(0), second, 3 - second})
            all.push_back(piece.firstVertex + indices[i + corner]);
    }
}

int MaterialIdAt(const Renderer& renderer, size_t slot) {
    const std::vector<Ref<Material>>& materials = renderer.sharedMaterials();
    // An empty or absent slot counts as 0, so sub-meshes without a material share an id.
    return slot < materials.size() && materials[slot] ? materials[slot]->instanceId() : 0;
}

} // namespace

void StaticBatching::Combine(const Ref<SceneObject>& root) {
    const auto geometry = std::make_shared<Geometry>();
    std::vector<Piece> pieces;
    for (const Ref<MeshRenderer>& renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
        Mesh* mesh = renderer->FindMesh();
        if (!mesh) continue;
        const auto share = std::make_shared<StaticBatchShare>(
            StaticBatchShare{geometry, std::vector<Mesh::SubMesh>(mesh->subMeshes().size()), mesh, mesh->version(),
                             renderer->transform()->localToWorldMatrix(), renderer->lightmapScaleOffset});
        for (size_t i = 0; i < share->runs.size(); ++i) {
            // Noted before AppendVertices, while the vertex count is still this mesh's first
            // position: with 100 vertices already in, its index 3 becomes 103.
            pieces.push_back({{MaterialIdAt(*renderer, i), renderer->lightmapIndex, renderer->sceneObject()->layer()},
                              share.get(),
                              i,
                              uint32_t(geometry->vertices.size())});
        }
        AppendVertices(*share);
        renderer->m_Batch = share;
    }
    // Puts each group's index runs next to each other; being stable, it keeps the order found
    // within a group.
    std::ranges::stable_sort(pieces, {}, &Piece::group);
    for (const Piece& piece : pieces) AppendTriangles(piece);
}

} // namespace Engine
