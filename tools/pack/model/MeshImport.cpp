/*
 * Builds one engine mesh from the triangle primitives of a glTF mesh, with a submesh for each.
 * ReadPart reads a primitive's vertices first, because the weights and indices are checked against
 * their number, and then supplies normals where they are missing or empty. ImportMesh joins the
 * parts, shifting their indices, and adds the encoded mesh to the model's pieces. The change of
 * handedness is spread over the vertices, the triangles' winding and the bind poses, and these
 * must stay in step.
 */
#include "tools/pack/model/MeshImport.h"

#include "engine/base/Color.h"
#include "engine/reflect/Serializer.h"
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

// The primitives refused here are skipped by ImportMesh without a failure.
bool HasTriangles(const tinygltf::Primitive& primitive) {
    return primitive.mode >= TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("POSITION");
}

/// Where in the file a primitive is, and how its base colour's picture is mapped.
struct Source {
    const Gltf& gltf;
    const tinygltf::Primitive& primitive;
    JsonPath& path;
    TextureTransform transform;
};

/// Empty when the primitive lacks it.
std::vector<Vector4> ReadAttribute(const Source& source, const std::string& name, std::optional<size_t> count) {
    const auto found = source.primitive.attributes.find(name);
    if (found == source.primitive.attributes.end()) return {};
    std::vector<Vector4> values;
    source.path.InMember("attributes", [&] {
        source.path.InMember(name, [&] {
            values = source.gltf.ReadVectors(found->second, 1);
            // Positions are read without a count, since they are what sets the number of vertices
            // for the others.
            if (count && values.size() != *count)
                Fail("accessor {} has {} items for {} vertices", found->second, values.size(), *count);
        });
    });
    return values;
}

/// glTF counts texture rows from the top.
Vector2 FlipRows(const Vector2& uv) {
    return {uv.x, 1 - uv.y};
}

// Positions create the vertices; each other attribute then fills one member of them. An attribute
// that the primitive lacks reads as empty, so its loop does not run and the member keeps its
// default.
std::vector<Vertex> ReadVertices(const Source& source) {
    std::vector<Vertex> vertices;
    for (const Vector4& position : ReadAttribute(source, "POSITION", std::nullopt))
        vertices.push_back({.position = Xyz(MirrorVector(position))});

    const auto fill = [&]<class Field>(const std::string& name, Field Vertex::*field, auto convert) {
        const std::vector<Vector4> values = ReadAttribute(source, name, vertices.size());
        for (size_t index = 0; index < values.size(); ++index) vertices[index].*field = convert(values[index]);
    };
    const auto plainUv = [](const Vector4& uv) { return FlipRows({uv.x, uv.y}); };
    fill("NORMAL", &Vertex::normal, [](const Vector4& n) { return Xyz(MirrorVector(n)); });
    // The cross product of a mirrored normal and a mirrored tangent points opposite to the
    // mirrored bitangent, so w changes its sign to make up for it.
    fill("TANGENT", &Vertex::tangent, [](const Vector4& t) { return Vector4(-t.x, t.y, t.z, -t.w); });
    // Shaders map the base colour's picture by the first coordinates, with the material's transform applied.
    fill(fmt::format("TEXCOORD_{}", source.transform.texCoord), &Vertex::uv0, [&](const Vector4& uv) {
        // The transform is meant for glTF's coordinates and has to come before the flip. With an
        // offset of 0.25, a v of 0.25 becomes 0.5 and flips to 0.5; flipped first, it would end at
        // 1.
        return FlipRows(source.transform.Apply({uv.x, uv.y}));
    });
    fill("TEXCOORD_1", &Vertex::uv1, plainUv);
    fill("TEXCOORD_2", &Vertex::uv2, plainUv);
    fill("TEXCOORD_3", &Vertex::uv3, plainUv);
    fill("COLOR_0", &Vertex::color, [](const Vector4& c) {
        return Color32(Color(ToDisplayColor(c.x), ToDisplayColor(c.y), ToDisplayColor(c.z), c.w));
    });
    return vertices;
}

// Scales the shares to a sum of 1: 2, 1, 1, 0 become 0.5, 0.25, 0.25, 0.
BoneWeight ToBoneWeight(const Vector4& joints, const Vector4& shares, size_t jointCount) {
    const float sum = shares.x + shares.y + shares.z + shares.w;
    // Written as a negation so that a sum that is not a number is caught along with zero.
    if (!(sum > 0)) return {};
    BoneWeight weight{.weights = {shares.x / sum, shares.y / sum, shares.z / sum, shares.w / sum}};
    const float bones[] = {joints.x, joints.y, joints.z, joints.w};
    // A joint is checked only where its share counts, so an unused slot may hold any number.
    // CheckedIndex bounds the others by jointCount, which ReadBindPoses has capped at
    // Mesh::kMaxBones; the cast to uint8_t depends on that cap.
    for (size_t index = 0; index < 4; ++index)
        if (weight.weights[index] > 0)
            weight.bones[index] = uint8_t(CheckedIndex(std::llround(bones[index]), jointCount));
    return weight;
}

std::vector<BoneWeight> ReadWeights(const Source& source, size_t count, size_t jointCount) {
    const std::vector<Vector4> joints = ReadAttribute(source, "JOINTS_0", count);
    const std::vector<Vector4> shares = ReadAttribute(source, "WEIGHTS_0", count);
    std::vector<BoneWeight> weights(count);
    source.path.InMember("attributes", [&] {
        source.path.InMember("JOINTS_0", [&] {
            // If either attribute is missing, no step is taken and all `count` weights stay at
            // their default, still one for each vertex. The path is entered again so that a bad
            // joint is reported at its attribute.
            for (size_t index = 0; index < std::min(joints.size(), shares.size()); ++index)
                weights[index] = ToBoneWeight(joints[index], shares[index], jointCount);
        });
    });
    return weights;
}

/// As a list of triangles, turned from glTF's anticlockwise fronts to clockwise ones.
std::vector<uint32_t> ReadTriangles(const Source& source, size_t vertexCount) {
    const tinygltf::Primitive& primitive = source.primitive;
    std::vector<uint32_t> corners;
    // Without indices the vertices are taken in order, as 0, 1, 2 and so on.
    if (primitive.indices < 0) {
        corners.resize(vertexCount);
        std::iota(corners.begin(), corners.end(), 0);
    } else {
        source.path.InMember("indices", [&] {
            const std::vector<double> indices = source.gltf.ReadNumbers(primitive.indices).values;
            for (size_t item = 0; item < indices.size(); ++item) {
                // Compared while still a double, before the cast could change the value.
                if (indices[item] >= double(vertexCount))
                    Fail("item {} of accessor {} is {}, but there are {} vertices", item, primitive.indices,
                         indices[item], vertexCount);
                corners.push_back(static_cast<uint32_t>(indices[item]));
            }
        });
    }
    // A list that does not end on a whole triangle is cut short or mistaken.
    const bool isList = primitive.mode == TINYGLTF_MODE_TRIANGLES;
    // A strip or fan needs just three corners, as each further one adds a triangle. No corners at
    // all also fails, although 0 divides by 3.
    if ((isList && corners.size() % 3 != 0) || corners.size() < 3)
        source.path.InMember(primitive.indices < 0 ? "attributes.POSITION" : "indices", [&] {
            Fail("{} corners do not make {}", corners.size(), isList ? "a list of triangles" : "a triangle");
        });

    std::vector<uint32_t> triangles;
    // Six corners make two triangles as a list, at 0 and 3, and four as a strip or fan, at 0 to 3.
    for (size_t at = 0; at + 2 < corners.size(); at += isList ? 3 : 1) {
        const uint32_t first = corners[primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN ? 0 : at];
        // Corners 0, 1, 2 come out as 0, 2, 1. Every second triangle of a strip already runs the
        // other way round, so the one at 1 keeps the order 1, 2, 3.
        const size_t turned = primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP ? at % 2 : 0;
        triangles.insert(triangles.end(), {first, corners[at + 2 - turned], corners[at + 1 + turned]});
    }
    return triangles;
}
/// What glTF asks for a primitive without normals.
Part ShadeFlat(const Part& shared) {
    Part flat;
    // Faces that share a vertex need different normals there, so each corner gets a vertex of its
    // own: a quad of 4 vertices and 6 indices becomes 6 vertices with the indices 0 to 5.
    for (const uint32_t index : shared.indices) {
        flat.indices.push_back(static_cast<uint32_t>(flat.vertices.size()));
        flat.vertices.push_back(shared.vertices[index]);
        if (!shared.weights.empty()) flat.weights.push_back(shared.weights[index]);
    }
    // Steps over whole triangles, which ReadTriangles has made sure of.
    for (size_t at = 0; at < flat.vertices.size(); at += 3) {
        Vertex &a = flat.vertices[at], &b = flat.vertices[at + 1], &c = flat.vertices[at + 2];
        // The edges are normalised before the product as well, so that very short ones do not
        // shrink it towards zero.
        a.normal = b.normal = c.normal =
            Vector3::Cross((b.position - a.position).normalized(), (c.position - a.position).normalized()).normalized();
    }
    return flat;
}

/// Gives each vertex whose normal has no length the sum of its faces' normals, weighted by their areas; returns how
/// many there were.
size_t MendNormals(Part& part) {
    std::vector<Vector3> sums(part.vertices.size());
    std::vector<bool> isEmpty(part.vertices.size());
    size_t count = 0;
    for (size_t index = 0; index < part.vertices.size(); ++index)
        if (part.vertices[index].normal.sqrMagnitude() == 0) isEmpty[index] = true, ++count;
    if (count == 0) return 0;
    // The product is left at its full length, twice the area of the face, and that is what weights
    // the sum. Faces add to all their corners, but only the empty normals take the result.
    for (size_t at = 0; at + 2 < part.indices.size(); at += 3) {
        const uint32_t a = part.indices[at], b = part.indices[at + 1], c = part.indices[at + 2];
        const Vector3 face = Vector3::Cross(part.vertices[b].position - part.vertices[a].position,
                                            part.vertices[c].position - part.vertices[a].position);
        for (const uint32_t corner : {a, b, c}) sums[corner] += face;
    }
    for (size_t index = 0; index < part.vertices.size(); ++index)
        if (isEmpty[index]) part.vertices[index].normal = sums[index].normalized();
    return count;
}

// Flat shading works on finished triangles, so it comes after the indices. It is chosen when the
// attribute is absent; normals that are present but have no length are mended instead, and only
// those are counted.
Part ReadPart(const Source& source, size_t jointCount, size_t& mendedNormals) {
    Part part{.vertices = ReadVertices(source)};
    if (jointCount > 0) part.weights = ReadWeights(source, part.vertices.size(), jointCount);
    part.indices = ReadTriangles(source, part.vertices.size());
    if (!source.primitive.attributes.contains("NORMAL")) return ShadeFlat(part);
    mendedNormals += MendNormals(part);
    return part;
}

/// A texture mapped by coordinates that the primitive lacks shows one texel all over.
void WarnOfMissingSet(Gltf& gltf, const tinygltf::Primitive& primitive, int set, const JsonPath& path) {
    const std::string name = fmt::format("TEXCOORD_{}", set);
    // Nothing to warn of without a material or when the set is there; nor, below, when the
    // material has no base colour texture.
    if (primitive.material < 0 || primitive.attributes.contains(name)) return;
    const tinygltf::Material& material = ItemOf(gltf.model.materials, primitive.material, "material");
    if (material.pbrMetallicRoughness.baseColorTexture.index < 0) return;
    std::vector<std::string> others;
    for (const auto& [attribute, accessor] : primitive.attributes)
        if (attribute.starts_with("TEXCOORD_")) others.push_back(attribute);
    gltf.warnings.push_back(fmt::format("{}: the texture of the material \"{}\" is mapped by {}, which the primitive "
                                        "lacks ({}), so one texel of it covers the primitive",
                                        path.text(), material.name, name,
                                        others.empty() ? "it has no texture coordinates"
                                                       : fmt::format("it has {}", fmt::join(others, ", "))));
}

std::vector<Matrix4x4> ReadBindPoses(const Gltf& gltf, int index) {
    const tinygltf::Skin& skin = ItemOf(gltf.model.skins, index, "skin");
    if (skin.joints.size() > Mesh::kMaxBones)
        Fail("$.skins[{}].joints: there are {}, more than {}", index, skin.joints.size(), Mesh::kMaxBones);
    std::vector<Matrix4x4> poses(skin.joints.size());
    if (skin.inverseBindMatrices < 0) return poses;
    const std::vector<double> numbers = gltf.ReadNumbers(skin.inverseBindMatrices).values;
    // Each joint takes 16 numbers, so 2 joints need 32. Extra matrices are ignored.
    if (numbers.size() < poses.size() * 16)
        Fail("$.skins[{}].inverseBindMatrices: there are fewer than the {} joints", index, poses.size());
    // Mirrored like the vertices, or the skin would be bound to the wrong side.
    for (size_t joint = 0; joint < poses.size(); ++joint)
        poses[joint] = MirrorMatrix(std::span(numbers).subspan(joint * 16, 16));
    return poses;
}

} // namespace

// A negative `skin` means none, which leaves the bind poses and weights empty. A mesh without
// triangles returns with no asset name and adds no piece.
ImportedMesh ImportMesh(Gltf& gltf, int index, int skin) {
    const tinygltf::Mesh& source = ItemOf(gltf.model.meshes, index, "mesh");
    const auto bindPoses = skin < 0 ? std::vector<Matrix4x4>() : ReadBindPoses(gltf, skin);

    ImportedMesh imported;
    Part whole;
    size_t mendedNormals = 0;
    std::vector<Mesh::SubMesh> subMeshes;
    for (size_t number = 0; number < source.primitives.size(); ++number) {
        const tinygltf::Primitive& primitive = source.primitives[number];
        // Submeshes can thus be fewer than primitives; the path keeps the primitive's own number,
        // and `materials` has an entry for each submesh.
        if (!HasTriangles(primitive)) continue;
        JsonPath path(fmt::format("$.meshes[{}].primitives[{}]", index, number));
        Part part;
        path.Report([&] {
            const TextureTransform transform = gltf.BaseColorTransform(primitive.material);
            part = ReadPart({gltf, primitive, path, transform}, bindPoses.size(), mendedNormals);
            WarnOfMissingSet(gltf, primitive, transform.texCoord, path);
        });
        // The start is the number of indices joined so far, so this has to come before the part's
        // own are added.
        subMeshes.push_back({static_cast<uint32_t>(whole.indices.size()), static_cast<uint32_t>(part.indices.size())});
        // Shifted by the vertices already joined, and so done before the next line adds more:
        // after a part of 24 vertices, index 3 becomes 27.
        for (const uint32_t corner : part.indices) whole.indices.push_back(corner + whole.vertices.size());
        whole.vertices.insert(whole.vertices.end(), part.vertices.begin(), part.vertices.end());
        // The joint count is the same for all parts, so either each brings a weight for every
        // vertex or none brings any, and the two lists stay parallel.
        whole.weights.insert(whole.weights.end(), part.weights.begin(), part.weights.end());
        imported.materials.push_back(primitive.material);
    }
    if (subMeshes.empty()) return imported;
    // Counted over all the primitives, for one warning to a mesh.
    if (mendedNormals > 0)
        gltf.warnings.push_back(
            fmt::format("$.meshes[{}]: {} normals have no length, and are made from the faces", index, mendedNormals));

    const Ref<Mesh> mesh = New<Mesh>();
    mesh->SetGeometry(std::move(whole.vertices), std::move(whole.indices), std::move(subMeshes),
                      std::move(whole.weights));
    mesh->set_bindposes(bindPoses);
    imported.assetName = gltf.NamePiece(source.name, fmt::format("Mesh{}", index), ".mesh");
    gltf.pieces.push_back({.name = imported.assetName, .bytes = mesh->Encode(), .isPacked = true});
    return imported;
}

} // namespace Pack
