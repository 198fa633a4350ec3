#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Matrix4x4.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Object.h"

#include <span>

namespace Engine {

/// Unit shapes around the origin. The quad faces -z; the plane faces up and measures 10 by 10; the cylinder and the
/// capsule are 2 high.
enum class PrimitiveShape { Quad, Plane, Cube, Sphere, Cylinder, Capsule };

/// Triangles in one or more sub-meshes, each drawn with its own material. The array properties give and take copies.
/// Set `vertices` first: the other arrays must match them in length (or be empty, which resets them), and indices must
/// lie within them. Anything else throws and changes nothing.
class Mesh : public Object {
public:
    /// A run of the geometry's indices. Each follows the one before, and together they cover them all.
    struct HOST_ONLY SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    static constexpr int kMaxBones = 256;

    Mesh() = default;

    /// Shared: do not change it. Content refers to these as "builtin:Cube.mesh" and so on.
    static Ref<Mesh> Primitive(PrimitiveShape shape);

    int vertexCount() const { return int(m_Geometry.vertices.size()); }
    std::vector<Vector3> vertices() const;
    /// Recalculates the bounds. Triangles must not be left pointing beyond the new length: call Clear first.
    void set_vertices(const std::vector<Vector3>& positions);
    std::vector<Vector3> normals() const;
    void set_normals(const std::vector<Vector3>& normals);
    std::vector<Vector4> tangents() const;
    void set_tangents(const std::vector<Vector4>& tangents);
    std::vector<Color> colors() const;
    void set_colors(const std::vector<Color>& colors);
    std::vector<Vector2> uv() const;
    void set_uv(const std::vector<Vector2>& coordinates);
    /// The second set, which lightmaps use.
    std::vector<Vector2> uv2() const;
    void set_uv2(const std::vector<Vector2>& coordinates);

    /// The indices of all sub-meshes. Writing them leaves one sub-mesh.
    std::vector<int> triangles() const;
    void set_triangles(const std::vector<int>& indices);
    int subMeshCount() const { return int(m_SubMeshes.size()); }
    void set_subMeshCount(int count);
    std::vector<int> GetTriangles(int subMesh) const;
    void SetTriangles(const std::vector<int>& indices, int subMesh);

    /// For each bone, the way from the mesh's space into the bone's at rest. At most kMaxBones.
    const std::vector<Matrix4x4>& bindposes() const { return m_BindPoses; }
    void set_bindposes(const std::vector<Matrix4x4>& poses);
    HOST_ONLY void SetBoneWeights(std::vector<BoneWeight> weights);

    Bounds bounds() const { return m_Bounds; }
    void set_bounds(const Bounds& bounds) { m_Bounds = bounds; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();

    /// Replaces everything but the bind poses at once. Without `subMeshes` there is one.
    HOST_ONLY void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices,
                               std::vector<SubMesh> subMeshes = {}, std::vector<BoneWeight> weights = {});
    /// For reading and drawing; changes go through the mesh.
    HOST_ONLY Geometry& geometry() { return m_Geometry; }
    HOST_ONLY const Geometry& geometry() const { return m_Geometry; }
    HOST_ONLY std::span<const SubMesh> subMeshes() const { return m_SubMeshes; }
    /// Rises with every change of vertices or triangles.
    HOST_ONLY uint32_t version() const { return m_Version; }
    /// One more than the highest bone that a weight names.
    HOST_ONLY int usedBoneCount() const { return m_UsedBoneCount; }

    /// The bytes of a ".mesh" asset.
    HOST_ONLY Bytes Encode() const;
    /// Throws on damaged bytes.
    HOST_ONLY static Ref<Mesh> Decode(ByteView bytes);

protected:
    void CopyStateFrom(const Object& source) override;
    void ReleaseResources() override;

private:
    template <class Value, class Field> std::vector<Value> Gather(Field Vertex::*field) const;
    template <class Value, class Field> void Scatter(Field Vertex::*field, const std::vector<Value>& values);
    const SubMesh& SubMeshAt(int index) const;
    void MarkChanged();

    Geometry m_Geometry;
    std::vector<SubMesh> m_SubMeshes{SubMesh()};
    std::vector<Matrix4x4> m_BindPoses;
    Bounds m_Bounds;
    uint32_t m_Version = 0;
    int m_UsedBoneCount = 0;
};

} // namespace Engine
