/*
 * Turns one glTF file into the list of assets it is packed as. ImportModel checks the import
 * options, lets TemplateImport walk the nodes, puts the resulting prefab in front of the pieces
 * and then imports the clips. TemplateImport goes over the tree twice: the first pass gives the
 * nodes unique paths, the second writes poses, renderers and bones, importing meshes as nodes need
 * them. The steps share the Gltf object, which gathers pieces and warnings, and the clips need the
 * paths of the first pass, so the order is fixed.
 */
#include "tools/pack/model/ModelImport.h"

#include "engine/base/Files.h"
#include "engine/reflect/Serializer.h"
#include "tools/pack/model/ClipImport.h"
#include "tools/pack/model/MaterialImport.h"
#include "tools/pack/model/MeshImport.h"

namespace Pack {

using namespace Engine;

namespace {

constexpr std::string_view kOptionKeys[] = {"shader", "materials", "clips"};
/// Each level of nodes is two levels of JSON.
constexpr int kDeepestNode = Json::kMaxDepth / 2 - 5;

// An empty list means the file left the property out, so the absent value stands in. Three numbers
// give a w of 0; numbers[3] is read only when four were asked for and counted.
Vector4 VectorOf(const std::vector<double>& numbers, size_t size, const Vector4& absent) {
    if (numbers.empty()) return absent;
    if (numbers.size() != size) Fail("a node's pose has {} numbers where {} belong", numbers.size(), size);
    return {float(numbers[0]), float(numbers[1]), float(numbers[2]), size == 4 ? float(numbers[3]) : 0};
}

void WritePose(const tinygltf::Node& node, Json& json) {
    Vector4 position = MirrorVector(VectorOf(node.translation, 3, {0, 0, 0, 0}));
    Vector4 rotation = MirrorRotation(VectorOf(node.rotation, 4, {0, 0, 0, 1}));
    Vector3 scale = Xyz(VectorOf(node.scale, 3, {1, 1, 1, 0}));
    // A matrix replaces the three separate properties. It is mirrored before it is taken apart, so
    // its parts need no mirroring of their own; column 3 holds the translation.
    if (!node.matrix.empty()) {
        const Matrix4x4 matrix = MirrorMatrix(node.matrix);
        const Quaternion turn = matrix.rotation();
        position = matrix.GetColumn(3);
        rotation = {turn.x, turn.y, turn.z, turn.w};
        scale = matrix.lossyScale();
    }
    json.Set("position", Json::Array{position.x, position.y, position.z});
    json.Set("rotation", Json::Array{rotation.x, rotation.y, rotation.z, rotation.w});
    json.Set("scale", Json::Array{scale.x, scale.y, scale.z});
}

/// Writes the model's node tree as a template, and imports what the nodes use.
class TemplateImport {
public:
    explicit TemplateImport(Gltf& gltf) : m_Gltf(gltf), m_Nodes(gltf.model.nodes), m_Materials(gltf) {}

    Json Run() {
        const std::vector<int> roots = RootNodes();
        const tinygltf::Model& model = m_Gltf.model;
        // Names come before any writing, because a skinned mesh may refer to joints that stand
        // later in the tree. This pass also checks each index and rules out cycles, which
        // WriteNodes relies on when it indexes m_Nodes and recurses unchecked.
        NameNodes(roots,
                  model.scenes.empty() ? "$" : fmt::format("$.scenes[{}].nodes", std::max(model.defaultScene, 0)), "",
                  0);
        return Json::Object{{"children", WriteNodes(roots)}};
    }

    const std::map<int, std::string>& nodePaths() const { return m_Paths; }

private:
    std::vector<int> RootNodes() const {
        const tinygltf::Model& model = m_Gltf.model;
        // tinygltf leaves defaultScene at -1 when the file names none; the first scene is taken
        // then.
        if (!model.scenes.empty()) return ItemOf(model.scenes, std::max(model.defaultScene, 0), "scene").nodes;
        std::vector<int> roots(m_Nodes.size());
        std::iota(roots.begin(), roots.end(), 0);
        // Without scenes, the roots are the nodes that no node lists as a child: if node 0 of
        // three has child 1, the roots are 0 and 2.
        for (const tinygltf::Node& node : m_Nodes)
            for (const int child : node.children) std::erase(roots, child);
        return roots;
    }

    /// Clips and skins find nodes by path, so siblings get different names.
    /// `where` is the JSON path of the list of siblings.
    void NameNodes(const std::vector<int>& siblings, const std::string& where, const std::string& prefix, int depth) {
        // The call for a leaf's empty list counts too, so nodes may stand at depths 0 to
        // kDeepestNode - 1, which is kDeepestNode levels.
        if (depth > kDeepestNode) Fail("{}: the nodes nest more than {} deep", where, kDeepestNode);
        UniqueNames names;
        for (const int index : siblings) {
            const tinygltf::Node& node = ItemOf(m_Nodes, index, "node");
            const std::string path = prefix + names.Take(node.name, fmt::format("Node{}", index));
            if (!m_Paths.emplace(index, path).second)
                Fail("{}: node {} is in the tree already, under another parent or above itself", where, index);
            NameNodes(node.children, fmt::format("$.nodes[{}].children", index), path + "/", depth + 1);
        }
    }

    Json WriteNodes(const std::vector<int>& siblings) {
        Json::Array nodes;
        for (const int index : siblings) {
            const tinygltf::Node& node = m_Nodes[index];
            Json& json = nodes.emplace_back();
            json.Set("name", Paths::Name(m_Paths.at(index)));
            WritePose(node, json);
            if (node.mesh >= 0) json.Set("components", WriteRenderer(node));
            if (!node.children.empty()) json.Set("children", WriteNodes(node.children));
        }
        return nodes;
    }

    Json WriteRenderer(const tinygltf::Node& node) {
        // Nodes that share both mesh and skin share one import; the same mesh under another skin
        // is imported again.
        const auto [entry, isNew] = m_Meshes.try_emplace({node.mesh, node.skin});
        if (isNew) entry->second = ImportMesh(m_Gltf, node.mesh, node.skin);
        const ImportedMesh& mesh = entry->second;
        if (mesh.assetName.empty()) return Json::Object();

        Json renderer;
        Json& materials = renderer.Set("sharedMaterials", Json::Array());
        for (const int material : mesh.materials) materials.Add(m_Materials.ReferenceTo(material));
        if (node.skin < 0)
            return Json::Object{{"MeshFilter", Json::Object{{"sharedMesh", mesh.assetName}}},
                                {"MeshRenderer", renderer}};
        renderer.Set("sharedMesh", mesh.assetName);
        WriteBones(node.skin, renderer);
        return Json::Object{{"SkinnedMeshRenderer", renderer}};
    }

    void WriteBones(int skin, Json& renderer) const {
        std::vector<std::string> bones;
        // The order of the joints is kept, as glTF vertices refer to joints by their position in
        // this list.
        for (const int joint : m_Gltf.model.skins[skin].joints) {
            if (!m_Paths.contains(joint)) Fail("$.skins[{}].joints: node {} is not in the scene", skin, joint);
            // The last "/" keeps a bone called "Arm.mesh" from reading as an asset.
            bones.push_back("/" + m_Paths.at(joint) + "/");
        }
        if (bones.empty()) return;
        renderer.Set("bones", Json::Array(bones.begin(), bones.end()));
        // The bone nearest the root has the fewest slashes: "/Hips/" has 2 and "/Hips/Spine/" has
        // 3. The first one wins a tie.
        renderer.Set("rootBone", std::ranges::min(
                                     bones, {}, [](const std::string& path) { return std::ranges::count(path, '/'); }));
    }

    Gltf& m_Gltf;
    const std::vector<tinygltf::Node>& m_Nodes;
    MaterialImport m_Materials;
    std::map<int, std::string> m_Paths;
    std::map<std::pair<int, int>, ImportedMesh> m_Meshes;
};

template <class Item>
void RequireNamesExist(const Json& options, const char* key, const std::vector<Item>& items, JsonPath& path) {
    if (!options.Contains(key)) return;
    path.InMember(key, [&] {
        path.ForEachMember(options[key], [&](const std::string& name, const Json&) {
            if (name != "*" && std::ranges::count(items, name, &Item::name) == 0)
                Fail("the model has none of this name");
        });
    });
}

void CheckOptions(const Json& options, const tinygltf::Model& model) {
    JsonPath path("import options $");
    path.Report([&] {
        path.RequireOnly(options, kOptionKeys);
        RequireNamesExist(options, "materials", model.materials, path);
        RequireNamesExist(options, "clips", model.animations, path);
    });
}

} // namespace

ImportedModel ImportModel(const ModelFile& file) {
    try {
        Gltf gltf(file);
        CheckOptions(file.source.options, gltf.model);
        TemplateImport tree(gltf);
        // Run adds pieces such as meshes to gltf.pieces while it builds the prefab, so the prefab
        // can only be put in front of them afterwards.
        const SourceAsset root{Paths::Stem(file.source.name) + ".prefab", ToBytes(tree.Run().Dump())};
        gltf.pieces.insert(gltf.pieces.begin(), root);
        ImportClips(gltf, tree.nodePaths());
        return {std::move(gltf.pieces), std::move(gltf.warnings)};
    } catch (const std::exception& failure) {
        Fail("{}: {}", file.path, failure.what());
    }
}

} // namespace Pack
