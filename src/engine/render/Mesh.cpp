/*
 * Keeps a mesh's vertices, triangle indices, sub-meshes and bone weights consistent while they are
 * replaced piece by piece or all at once. Gather and Scatter copy one vertex field out to, or in
 * from, a plain list, and the property methods are built on them. Three rules hold throughout:
 * indices come in threes and name existing vertices, sub-meshes follow each other without gaps and
 * cover all indices, and bone weights are either absent or one for each vertex. Input is checked
 * before it is stored, and changes to the geometry end in MarkChanged.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Error.h"

namespace Engine {
namespace {

constexpr int kMaxSubMeshes = 1024;

template <class Index> void RequireTriangles(const std::vector<Index>& indices, size_t vertexCount) {
    if (indices.size() % 3 != 0) Fail("a mesh needs three indices for each triangle, got {}", indices.size());
    for (const Index index : indices) {
        // The cast also catches negative indices: -1 becomes 4294967295, which is beyond the
        // vertex count.
        if (uint32_t(index) >= vertexCount) Fail("a triangle names vertex {}, but the mesh has {}", index, vertexCount);
    }
}

// An empty list is allowed and means that the mesh goes without these values.
void RequireOneEach(size_t valueCount, size_t vertexCount) {
    if (valueCount != 0 && valueCount != vertexCount)
        Fail("a mesh of {} vertices was given {} values", vertexCount, valueCount);
}

} // namespace

template <class Value, class Field> std::vector<Value> Mesh::Gather(Field Vertex::*field) const {
    RequireAlive();
    std::vector<Value> values;
    values.reserve(m_Geometry.vertices.size());
    for (const Vertex& vertex : m_Geometry.vertices) values.push_back(vertex.*field);
    return values;
}

// An empty list puts the field back to the default of a new Vertex. Otherwise each value is
// converted to the field's type.
template <class Value, class Field> void Mesh::Scatter(Field Vertex::*field, const std::vector<Value>& values) {
    RequireAlive();
    RequireOneEach(values.size(), m_Geometry.vertices.size());
    for (size_t i = 0; i < m_Geometry.vertices.size(); ++i)
        m_Geometry.vertices[i].*field = values.empty() ? Vertex().*field : Field(values[i]);
    MarkChanged();
}

std::vector<Vector3> Mesh::vertices() const {
    return Gather<Vector3>(&Vertex::position);
}

void Mesh::set_vertices(const std::vector<Vector3>& positions) {
    RequireAlive();
    // Checked against the present triangles before anything is resized. A mesh whose triangles
    // name vertex 3 cannot shrink to three vertices; its triangles must be replaced first.
    RequireTriangles(m_Geometry.indices, positions.size());
    // Vertices that remain keep their other fields, such as normals and colours. This must come
    // before Scatter, which expects one value for each vertex.
    m_Geometry.vertices.resize(positions.size());
    // An empty list stays empty, since it means that the mesh has no weights.
    if (!m_Geometry.boneWeights.empty()) m_Geometry.boneWeights.resize(positions.size());
    Scatter(&Vertex::position, positions);
    RecalculateBounds();
}

std::vector<Vector3> Mesh::normals() const {
    return Gather<Vector3>(&Vertex::normal);
}

void Mesh::set_normals(const std::vector<Vector3>& normals) {
    Scatter(&Vertex::normal, normals);
}

std::vector<Vector4> Mesh::tangents() const {
    return Gather<Vector4>(&Vertex::tangent);
}

void Mesh::set_tangents(const std::vector<Vector4>& tangents) {
    Scatter(&Vertex::tangent, tangents);
}

std::vector<Color> Mesh::colors() const {
    return Gather<Color>(&Vertex::color);
}

void Mesh::set_colors(const std::vector<Color>& colors) {
    Scatter(&Vertex::color, colors);
}

std::vector<Vector2> Mesh::uv() const {
    return Gather<Vector2>(&Vertex::uv0);
}

void Mesh::set_uv(const std::vector<Vector2>& coordinates) {
    Scatter(&Vertex::uv0, coordinates);
}

std::vector<Vector2> Mesh::uv2() const {
    return Gather<Vector2>(&Vertex::uv1);
}

void Mesh::set_uv2(const std::vector<Vector2>& coordinates) {
    Scatter(&Vertex::uv1, coordinates);
}

std::vector<int> Mesh::triangles() const {
    RequireAlive();
    return {m_Geometry.indices.begin(), m_Geometry.indices.end()};
}

void Mesh::set_triangles(const std::vector<int>& indices) {
    RequireAlive();
    RequireTriangles(indices, m_Geometry.vertices.size());
    m_Geometry.indices.assign(indices.begin(), indices.end());
    // All earlier sub-meshes are replaced by a single one over the whole list.
    m_SubMeshes.assign(1, {0, uint32_t(indices.size())});
    MarkChanged();
}

void Mesh::set_subMeshCount(int count) {
    RequireAlive();
    if (count < 1 || count > kMaxSubMeshes) Fail("a mesh has from 1 to {} sub-meshes, not {}", kMaxSubMeshes, count);
    // New sub-meshes are empty and start at the end of the indices.
    m_SubMeshes.resize(size_t(count), {uint32_t(m_Geometry.indices.size()), 0});
    // Drops the indices of the sub-meshes cut off. With runs of 6 and 3 indices, a count of 1
    // leaves a last run that ends at 6, so the list shrinks from 9 to 6. When the count grows, the
    // size stays the same.
    m_Geometry.indices.resize(m_SubMeshes.back().firstIndex + m_SubMeshes.back().indexCount);
    MarkChanged();
}

// The indices count from the mesh's first vertex, not from one of the sub-mesh's own.
std::vector<int> Mesh::GetTriangles(int subMesh) const {
    const SubMesh& run = SubMeshAt(subMesh);
    const auto first = m_Geometry.indices.begin() + run.firstIndex;
    return {first, first + run.indexCount};
}

void Mesh::SetTriangles(const std::vector<int>& indices, int subMesh) {
    const SubMesh old = SubMeshAt(subMesh);
    RequireTriangles(indices, m_Geometry.vertices.size());
    std::vector<uint32_t>& all = m_Geometry.indices;
    const auto first = all.begin() + old.firstIndex;
    // Erase returns the place where the old run began, and the new indices go in there, ahead of
    // the runs that follow.
    all.insert(all.erase(first, first + old.indexCount), indices.begin(), indices.end());
    m_SubMeshes[size_t(subMesh)].indexCount = uint32_t(indices.size());
    // Later runs move by the difference in length. If the first of the runs {0, 6} and {6, 3} gets
    // 3 indices, they become {0, 3} and {3, 3}.
    for (size_t i = size_t(subMesh) + 1; i < m_SubMeshes.size(); ++i)
        m_SubMeshes[i].firstIndex = m_SubMeshes[i - 1].firstIndex + m_SubMeshes[i - 1].indexCount;
    MarkChanged();
}

void Mesh::set_bindposes(const std::vector<Matrix4x4>& poses) {
    RequireAlive();
    if (poses.size() > kMaxBones) Fail("a mesh can have {} bones, not {}", kMaxBones, poses.size());
    m_BindPoses = poses;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    RequireAlive();
    RequireOneEach(weights.size(), m_Geometry.vertices.size());
    // Becomes the highest bone index named by a vertex plus one, so bones 0 and 4 give 5, and no
    // weights give 0. An index counts whatever its weight.
    m_UsedBoneCount = 0;
    for (const BoneWeight& weight : weights)
        m_UsedBoneCount = std::max(m_UsedBoneCount, std::ranges::max(weight.bones) + 1);
    m_Geometry.boneWeights = std::move(weights);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    m_Bounds = m_Geometry.CalculateBounds();
}

void Mesh::RecalculateNormals() {
    RequireAlive();
    std::vector<Vertex>& all = m_Geometry.vertices;
    const std::vector<uint32_t>& indices = m_Geometry.indices;
    for (Vertex& vertex : all) vertex.normal = Vector3::zero();
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vector3 origin = all[indices[i]].position;
        // The cross product is left at its full length, twice the triangle's area, so larger
        // triangles pull a shared normal further their way. Legs of 2 and 3 at a right angle add a
        // vector of length 6, legs of 1 and 1 only one of length 1.
        const Vector3 face =
            Vector3::Cross(all[indices[i + 1]].position - origin, all[indices[i + 2]].position - origin);
        for (size_t corner = 0; corner < 3; ++corner) all[indices[i + corner]].normal += face;
    }
    for (Vertex& vertex : all) {
        // Not `normalized`, whose tolerance would take the area of a small triangle for zero.
        const float length = vertex.normal.magnitude();
        // A vertex in no triangle, or whose faces cancel out, has no direction to normalise and
        // gets up instead of a division by zero.
        vertex.normal = length > 0 ? vertex.normal / length : Vector3::up();
    }
    MarkChanged();
}

void Mesh::Clear() {
    SetGeometry({}, {});
}

// All checks come before the first move, so a failed call leaves the mesh as it was. Bind poses
// are not touched.
void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes,
                       std::vector<BoneWeight> weights) {
    RequireAlive();
    RequireTriangles(indices, vertices.size());
    RequireOneEach(weights.size(), vertices.size());
    if (subMeshes.empty()) subMeshes.push_back({0, uint32_t(indices.size())});
    // Each run must start where the ones before it end: {0, 6} and {6, 3} bring this to 6 and then
    // 9, which must equal the index count. With 64 bits, the sum of 32-bit counts does not wrap
    // around.
    uint64_t covered = 0;
    for (const SubMesh& run : subMeshes) {
        if (run.firstIndex != covered || run.indexCount % 3 != 0)
            Fail("each sub-mesh must be whole triangles that follow those of the one before");
        covered += run.indexCount;
    }
    if (covered != indices.size()) Fail("the sub-meshes cover {} of {} indices", covered, indices.size());

    m_Geometry.vertices = std::move(vertices);
    m_Geometry.indices = std::move(indices);
    m_SubMeshes = std::move(subMeshes);
    // Compares the weights with the stored vertices, so those must be in place by now. It also
    // marks the change for the whole call.
    SetBoneWeights(std::move(weights));
    RecalculateBounds();
}

// `source` must be a Mesh, as the cast does not check it.
void Mesh::CopyStateFrom(const Object& source) {
    const auto& other = static_cast<const Mesh&>(source);
    SetGeometry(other.m_Geometry.vertices, other.m_Geometry.indices, other.m_SubMeshes, other.m_Geometry.boneWeights);
    m_BindPoses = other.m_BindPoses;
    // Comes after SetGeometry, which calculates bounds of its own and would overwrite the copied
    // ones.
    m_Bounds = other.m_Bounds;
}

void Mesh::ReleaseResources() {
    m_Geometry = Geometry();
    // One empty sub-mesh remains rather than none, as set_subMeshCount also requires at least one.
    m_SubMeshes.assign(1, SubMesh());
    MarkChanged();
}

const Mesh::SubMesh& Mesh::SubMeshAt(int index) const {
    RequireAlive();
    return m_SubMeshes[CheckedIndex(index, m_SubMeshes.size())];
}

void Mesh::MarkChanged() {
    m_Geometry.MarkChanged();
    ++m_Version;
}

} // namespace Engine
