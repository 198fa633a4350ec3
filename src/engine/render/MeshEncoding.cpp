// The packed form of a mesh: the signature, a mask of the vertex channels that are present, then counted arrays of
// positions, each present channel, indices, sub-meshes, bone weights and bind poses. Numbers are little-endian.

#include "engine/base/Error.h"
#include "engine/render/Mesh.h"

#include <bit>

namespace Engine {
namespace {

// Numbers and whole elements are copied between memory and the packed form byte for byte, which
// gives little-endian numbers only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

constexpr uint32_t kSignature = 0x3148534D; // "MSH1"

struct Channel {
    size_t offset;
    size_t size;
};

// An entry's position here is both its bit in the mask and its place in the byte stream, so
// reordering or inserting entries would make stored meshes read wrongly. A mesh with only uv0 and
// normals has bits 1 and 5 set, a mask of 34.
constexpr Channel kChannels[] = {
    {offsetof(Vertex, color), sizeof(Color32)},   {offsetof(Vertex, uv0), sizeof(Vector2)},
    {offsetof(Vertex, uv1), sizeof(Vector2)},     {offsetof(Vertex, uv2), sizeof(Vector2)},
    {offsetof(Vertex, uv3), sizeof(Vector2)},     {offsetof(Vertex, normal), sizeof(Vector3)},
    {offsetof(Vertex, tangent), sizeof(Vector4)},
};

ByteView ValueOf(const Vertex& vertex, const Channel& channel) {
    return {reinterpret_cast<const uint8_t*>(&vertex) + channel.offset, channel.size};
}

// A channel counts as present once a single vertex differs in any byte from a default vertex.
// Without vertices the mask is 0.
uint32_t PresentChannels(const std::vector<Vertex>& vertices) {
    const Vertex plain;
    uint32_t mask = 0;
    for (size_t i = 0; i < std::size(kChannels); ++i) {
        const auto differs = [&](const Vertex& vertex) {
            return !std::ranges::equal(ValueOf(vertex, kChannels[i]), ValueOf(plain, kChannels[i]));
        };
        if (std::ranges::any_of(vertices, differs)) mask |= 1u << i;
    }
    return mask;
}

void Put(Bytes& bytes, const void* data, size_t size) {
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

void PutNumber(Bytes& bytes, uint32_t number) {
    Put(bytes, &number, sizeof number);
}

template <class Element> void PutArray(Bytes& bytes, const std::vector<Element>& elements) {
    PutNumber(bytes, uint32_t(elements.size()));
    Put(bytes, elements.data(), elements.size() * sizeof(Element));
}

// Returns the front of the view and moves the view past it, so successive calls walk through the
// bytes. The size has 64 bits so that a count times an element size cannot wrap.
ByteView Take(ByteView& bytes, uint64_t size) {
    if (size > bytes.size()) Fail("the mesh is cut short");
    return std::exchange(bytes, bytes.subspan(size)).first(size);
}

uint32_t TakeNumber(ByteView& bytes) {
    uint32_t number = 0;
    std::memcpy(&number, Take(bytes, sizeof number).data(), sizeof number);
    return number;
}

template <class Element> std::vector<Element> TakeArray(ByteView& bytes) {
    const uint32_t count = TakeNumber(bytes);
    // Taken before the vector is allocated: a damaged count of 4294967295 indices asks for
    // 17179869180 bytes and fails here instead of reserving that memory.
    const ByteView data = Take(bytes, uint64_t(count) * sizeof(Element));
    std::vector<Element> elements(count);
    std::ranges::copy(data, reinterpret_cast<uint8_t*>(elements.data()));
    return elements;
}

// Vertices start with default values, so a channel missing from the mask ends up with the very
// values that PresentChannels compared against.
std::vector<Vertex> TakeVertices(ByteView& bytes) {
    const uint32_t present = TakeNumber(bytes);
    std::vector<Vertex> vertices;
    for (const Vector3& position : TakeArray<Vector3>(bytes)) vertices.emplace_back().position = position;
    for (size_t i = 0; i < std::size(kChannels); ++i) {
        if (!(present >> i & 1)) continue;
        for (Vertex& vertex : vertices)
            std::ranges::copy(Take(bytes, kChannels[i].size),
                              reinterpret_cast<uint8_t*>(&vertex) + kChannels[i].offset);
    }
    return vertices;
}

} // namespace

Bytes Mesh::Encode() const {
    Bytes bytes;
    const uint32_t present = PresentChannels(m_Geometry.vertices);
    PutNumber(bytes, kSignature);
    PutNumber(bytes, present);
    // This count also stands for every channel that follows, as the channels are written without a
    // count of their own.
    PutArray(bytes, vertices());
    for (size_t i = 0; i < std::size(kChannels); ++i) {
        if (!(present >> i & 1)) continue;
        for (const Vertex& vertex : m_Geometry.vertices)
            Put(bytes, ValueOf(vertex, kChannels[i]).data(), kChannels[i].size);
    }
    PutArray(bytes, m_Geometry.indices);
    PutArray(bytes, m_SubMeshes);
    PutArray(bytes, m_Geometry.boneWeights);
    PutArray(bytes, m_BindPoses);
    return bytes;
}

// Reads in exactly the order in which Encode writes.
Ref<Mesh> Mesh::Decode(ByteView bytes) {
    if (TakeNumber(bytes) != kSignature) Fail("the bytes are not a mesh");
    auto vertices = TakeVertices(bytes);
    auto indices = TakeArray<uint32_t>(bytes);
    auto subMeshes = TakeArray<SubMesh>(bytes);
    auto weights = TakeArray<BoneWeight>(bytes);

    const auto mesh = New<Mesh>();
    mesh->SetGeometry(std::move(vertices), std::move(indices), std::move(subMeshes), std::move(weights));
    // SetGeometry leaves the bind poses alone, so they are set on their own.
    mesh->set_bindposes(TakeArray<Matrix4x4>(bytes));
    return mesh;
}

} // namespace Engine
