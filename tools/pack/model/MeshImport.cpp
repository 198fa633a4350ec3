#include "tools/pack/model/MeshImport.h"

#include "engine/base/Color.h"
#include "engine/render/Mesh.h"

namespace Pack {

using namespace Engine;

namespace {

/// One primitive in the engine's conventions.
struct Part {
    std::vector<Vertex> vertices;
    std::vector<BoneWeight> weights;
    std::vector<uint32_t> indices;
};

bool HasTriangles(const tinygltf::Primitive& primitive) {
    return primitive.mode >= TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("POSITION");
}

/// Empty when the primitive lacks it.
std::vector<Vector4> ReadAttribute(const Gltf& gltf, const tinygltf::Primitive& primitive, const char* name,
                                   size_t count) {
    const auto found = primitive.attributes.find(name);
    if (found == primitive.attributes.end()) return {};
    std::vector<Vector4> values = gltf.ReadVectors(found->second, 1);
    if (values.size() != count) Fail("{} has {} items for {} vertices", name, values.size(), count);
    return values;
}

/// glTF counts texture rows from the top.
Vector2 FlipRows(const Vector4& uv) {
    return {uv.x, 1 - uv.y};
}

/// The attribute by which the base colour's picture is mapped. Shaders take that from the first coordinates.
std::string MainCoordinates(const Gltf& gltf, const tinygltf::Primitive& primitive) {
    if (primitive.material < 0) return "TEXCOORD_0";
    const tinygltf::Material& material = ItemOf(gltf.model.materials, primitive.material, "material");
    return fmt::format("TEXCOORD_{}", material.pbrMetallicRoughness.baseColorTexture.texCoord);
}

std::vector<Vertex> ReadVertices(const Gltf& gltf, const tinygltf::Primitive& primitive) {
    std::vector<Vertex> vertices;
    for (const Vector4& position : gltf.ReadVectors(primitive.attributes.at("POSITION")))
        vertices.push_back({.position = Xyz(MirrorVector(position))});

    const auto fill = [&]<class Field>(const char* name, Field Vertex::*field, auto convert) {
        const std::vector<Vector4> values = ReadAttribute(gltf, primitive, name, vertices.size());
        for (size_t index = 0; index < values.size(); ++index) vertices[index].*field = convert(values[index]);
    };
    fill("NORMAL", &Vertex::normal, [](const Vector4& n) { return Xyz(MirrorVector(n)); });
    fill("TANGENT", &Vertex::tangent, [](const Vector4& t) { return Vector4(-t.x, t.y, t.z, -t.w); });
    fill(MainCoordinates(gltf, primitive).c_str(), &Vertex::uv0, FlipRows);
    fill("TEXCOORD_1", &Vertex::uv1, FlipRows);
    fill("TEXCOORD_2", &Vertex::uv2, FlipRows);
    fill("TEXCOORD_3", &Vertex::uv3, FlipRows);
    fill("COLOR_0", &Vertex::color, [](const Vector4& c) {
        return Color32(Color(ToDisplayColor(c.x), ToDisplayColor(c.y), ToDisplayColor(c.z), c.w));
    });
    return vertices;
}

BoneWeight ToBoneWeight(const Vector4& joints, const Vector4& shares, size_t jointCount) {
    const float sum = shares.x + shares.y + shares.z + shares.w;
    if (!(sum > 0)) return {};
    BoneWeight weight{.weights = {shares.x / sum, shares.y / sum, shares.z / sum, shares.w / sum}};
    const float bones[] = {joints.x, joints.y, joints.z, joints.w};
    for (size_t index = 0; index < 4; ++index)
        if (weight.weights[index] > 0)
            weight.bones[index] = uint8_t(CheckedIndex(std::llround(bones[index]), jointCount));
    return weight;
}

std::vector<BoneWeight> ReadWeights(const Gltf& gltf, const tinygltf::Primitive& primitive, size_t count,
                                    size_t jointCount) {
    const std::vector<Vector4> joints = ReadAttribute(gltf, primitive, "JOINTS_0", count);
    const std::vector<Vector4> shares = ReadAttribute(gltf, primitive, "WEIGHTS_0", count);
    std::vector<BoneWeight> weights(count);
    for (size_t index = 0; index < std::min(joints.size(), shares.size()); ++index)
        weights[index] = ToBoneWeight(joints[index], shares[index], jointCount);
    return weights;
}

/// As a list of triangles, turned from glTF's anticlockwise fronts to clockwise ones.
std::vector<uint32_t> ReadTriangles(const Gltf& gltf, const tinygltf::Primitive& primitive, size_t vertexCount) {
    std::vector<uint32_t> corners;
    if (primitive.indices < 0) {
        corners.resize(vertexCount);
        std::iota(corners.begin(), corners.end(), 0);
    } else {
        for (const double index : gltf.ReadNumbers(primitive.indices).values)
            corners.push_back(static_cast<uint32_t>(CheckedIndex(std::llround(index), vertexCount)));
    }

    std::vector<uint32_t> triangles;
    for (size_t at = 0; at + 2 < corners.size(); at += primitive.mode == TINYGLTF_MODE_TRIANGLES ? 3 : 1) {
        const uint32_t first = corners[primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN ? 0 : at];
        const size_t turned = primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP ? at % 2 : 0;
        triangles.insert(triangles.end(), {first, corners[at + 2 - turned], corners[at + 1 + turned]});
    }
    return triangles;
}

/// What glTF asks for a primitive without normals.
Part ShadeFlat(const Part& shared) {
    Part flat;
    for (const uint32_t index : shared.indices) {
        flat.indices.push_back(static_cast<uint32_t>(flat.vertices.size()));
        flat.vertices.push_back(shared.vertices[index]);
        if (!shared.weights.empty()) flat.weights.push_back(shared.weights[index]);
    }
    for (size_t at = 0; at < flat.vertices.size(); at += 3) {
        Vertex &a = flat.vertices[at], &b = flat.vertices[at + 1], &c = flat.vertices[at + 2];
        a.normal = b.normal = c.normal =
            Vector3::Cross((b.position - a.position).normalized(), (c.position - a.position).normalized()).normalized();
    }
    return flat;
}

Part ReadPart(const Gltf& gltf, const tinygltf::Primitive& primitive, size_t jointCount) {
    Part part{.vertices = ReadVertices(gltf, primitive)};
    if (jointCount > 0) part.weights = ReadWeights(gltf, primitive, part.vertices.size(), jointCount);
    part.indices = ReadTriangles(gltf, primitive, part.vertices.size());
    return primitive.attributes.contains("NORMAL") ? part : ShadeFlat(part);
}

std::vector<Matrix4x4> ReadBindPoses(const Gltf& gltf, const tinygltf::Skin& skin) {
    if (skin.joints.size() > Mesh::kMaxBones)
        Fail("a skin has {} joints, more than {}", skin.joints.size(), Mesh::kMaxBones);
    std::vector<Matrix4x4> poses(skin.joints.size());
    if (skin.inverseBindMatrices < 0) return poses;
    const std::vector<double> numbers = gltf.ReadNumbers(skin.inverseBindMatrices).values;
    if (numbers.size() < poses.size() * 16) Fail("a skin has fewer bind matrices than joints");
    for (size_t joint = 0; joint < poses.size(); ++joint)
        poses[joint] = MirrorMatrix(std::span(numbers).subspan(joint * 16, 16));
    return poses;
}

} // namespace

ImportedMesh ImportMesh(Gltf& gltf, int index, int skin) {
    const tinygltf::Mesh& source = ItemOf(gltf.model.meshes, index, "mesh");
    const auto bindPoses =
        skin < 0 ? std::vector<Matrix4x4>() : ReadBindPoses(gltf, ItemOf(gltf.model.skins, skin, "skin"));

    ImportedMesh imported;
    Part whole;
    std::vector<Mesh::SubMesh> subMeshes;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        if (!HasTriangles(primitive)) continue;
        const Part part = ReadPart(gltf, primitive, bindPoses.size());
        subMeshes.push_back({static_cast<uint32_t>(whole.indices.size()), static_cast<uint32_t>(part.indices.size())});
        for (const uint32_t corner : part.indices) whole.indices.push_back(corner + whole.vertices.size());
        whole.vertices.insert(whole.vertices.end(), part.vertices.begin(), part.vertices.end());
        whole.weights.insert(whole.weights.end(), part.weights.begin(), part.weights.end());
        imported.materials.push_back(primitive.material);
    }
    if (subMeshes.empty()) return imported;

    const Ref<Mesh> mesh = New<Mesh>();
    mesh->SetGeometry(std::move(whole.vertices), std::move(whole.indices), std::move(subMeshes),
                      std::move(whole.weights));
    mesh->set_bindposes(bindPoses);
    imported.assetName = gltf.NamePiece(source.name, fmt::format("Mesh{}", index), ".mesh");
    gltf.pieces.push_back({.name = imported.assetName, .bytes = mesh->Encode(), .isPacked = true});
    return imported;
}

} // namespace Pack
