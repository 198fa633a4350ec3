/*
 * Turns the JSON of a template or scene into objects in two passes. The first walks the nodes:
 * each is created or copied from another template, joined to its parent and then edited key by
 * key, while ids are recorded and component fields only queued. FillComponents must follow the
 * build; it reads the queued fields once the nodes they may name exist. References in those fields
 * lead to a node or component of the tree, or else to the asset load. Builders at work share a
 * stack, which StartNode searches so that no unfinished template is copied.
 */
#include "engine/content/TreeBuilder.h"

#include "engine/base/Strings.h"
#include "engine/content/AssetName.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

/// Templates that each hold several copies of the next grow exponentially, so a few hostile bytes need these bounds.
constexpr int kMostObjects = 200'000;
// A root has depth 0. BuildNode checks this before it goes on to a node's children, so it also
// bounds the recursion.
constexpr int kDeepestTree = 512;

// ApplyKey has no branch for "template", because StartNode has used it by then.
constexpr std::string_view kNodeKeys[] = {"template", "name",  "id",   "tag",        "layer", "active",  "position",
                                          "rotation", "scale", "rect", "components", "edit",  "children"};
constexpr std::string_view kRectKeys[] = {"stretch",  "anchor", "anchorMin", "anchorMax", "pivot",
                                          "position", "size",   "offsetMin", "offsetMax"};

/// The builders at work, outermost first.
std::vector<const TreeBuilder*> s_Builders;

// Counts the transform itself, so the result is the depth of a child placed under it: 0 for null,
// 1 for a root.
int DepthOf(Ref<Transform> transform) {
    int depth = 0;
    for (; transform; transform = transform->parent()) ++depth;
    return depth;
}

/// A model's template is packed as "<model>.prefab".
std::string AsAssetReference(const std::string& reference) {
    return AssetName::IsModel(reference) ? fmt::format("{}.prefab", AssetName::Stem(reference)) : reference;
}

/// Whether a field of this type can hold a scene object or a component. Any interface may be a component's.
bool CanBeInTree(const Type& type) {
    // The second test lets in the base types of SceneMember, since a field of such a type can hold
    // a member too.
    const Type& member = Reflect::ClassOf<SceneMember>();
    return type.IsA(member) || member.IsA(type) || !type.IsCounted();
}

const Type& ComponentType(const std::string& name) {
    const Type* type = Reflect::FindType(name);
    if (!type || !type->IsA(Reflect::ClassOf<Component>())) Fail("there is no component \"{}\"", name);
    return *type;
}

// The margins are insets from the parent's edges: x and y move the minimum corner, z and w the
// maximum, whose offsets are negated to point inwards. Margins of 10, 20, 30, 40 give the offsets
// (10, 20) and (-30, -40).
void Stretch(Transform& transform, const Vector4& margins) {
    transform.set_anchorMin({0, 0});
    transform.set_anchorMax({1, 1});
    transform.set_offsetMin({margins.x, margins.y});
    transform.set_offsetMax({-margins.z, -margins.w});
}

} // namespace

TreeBuilder::TreeBuilder(AssetLoad& load) : m_Load(load), m_Reading(load.reading()) {
    s_Builders.push_back(this);
}

// Pops the last entry without looking whose it is, so builders must end in the reverse order of
// their creation, as nested locals do.
TreeBuilder::~TreeBuilder() {
    s_Builders.pop_back();
}

Ref<SceneObject> TreeBuilder::BuildTemplate(const Json& json) {
    m_Path.Report([&] { BuildNode(json, nullptr); });
    // Without a name of its own, the root takes the asset's in place of "SceneObject" or whatever
    // a copied template brought along.
    if (!json.Contains("name")) m_Roots[0]->set_name(m_Load.name());
    return m_Roots[0];
}

std::vector<Ref<SceneObject>> TreeBuilder::BuildScene(const Json& json) {
    constexpr std::string_view kSceneKeys[] = {"objects"};
    // FindNode needs this: a scene has several roots, so the first step of an absolute path must
    // choose one.
    m_IsScene = true;
    m_Path.Report([&] {
        m_Path.ForEachKnown(json, kSceneKeys, [&](std::string_view, const Json& nodes) { BuildNodes(nodes, nullptr); });
    });
    return m_Roots;
}

void TreeBuilder::BuildNodes(const Json& nodes, const Ref<Transform>& parent) {
    m_Path.ForEachItem(nodes, [&](const Json& node) { BuildNode(node, parent); });
}

void TreeBuilder::BuildNode(const Json& node, const Ref<Transform>& parent) {
    const Ref<SceneObject> object = StartNode(node);
    // A copied template counts with all its descendants, and this happens before the node's own
    // children add to them.
    CountObjects(*object->transform(), DepthOf(parent));
    // Joined before its keys are applied: the children measure their depth up this chain, and
    // StartNode can recognise a root only once it is in m_Roots.
    if (parent)
        object->transform()->SetParent(parent, false);
    else
        m_Roots.push_back(object);
    EditNode(node, object);
}

Ref<SceneObject> TreeBuilder::StartNode(const Json& node) {
    Ref<SceneObject> source;
    if (const Json* reference = node.Find("template")) {
        m_Path.InMember("template", [&] {
            source = m_Load.Resolve<SceneObject>(AsAssetReference(reference->AsString()));
            if (!source) Fail("the template \"{}\" is missing", reference->AsString());
            // A root in one of these lists may still lack children or component fields, and a copy
            // would keep that state. This also catches templates that refer to each other in a
            // circle.
            for (const TreeBuilder* builder : s_Builders)
                if (std::ranges::count(builder->m_Roots, source) > 0)
                    Fail("\"{}\" cannot be copied here, because it refers to this asset", reference->AsString());
        });
    }
    return source ? source->CopyAsTemplate() : SceneObject::CreateTemplate("SceneObject");
}

// The count runs on over the whole build, while the depth belongs to the current branch.
void TreeBuilder::CountObjects(const Transform& tree, int depth) {
    if (++m_ObjectCount > kMostObjects) Fail("there are more than {} objects", kMostObjects);
    if (depth > kDeepestTree) Fail("objects nest more than {} deep", kDeepestTree);
    for (const Ref<Transform>& child : tree.children()) CountObjects(*child, depth + 1);
}

// Serves new nodes as well as the entries of "edit", which change objects that are already there.
void TreeBuilder::EditNode(const Json& node, const Ref<SceneObject>& object) {
    m_Path.ForEachKnown(node, kNodeKeys,
                        [&](std::string_view key, const Json& value) { ApplyKey(key, value, object); });
}

// For values of the node itself, which are read at once with the load's own settings. Component
// fields wait for FillComponents, which can also resolve nodes.
template <class T> T TreeBuilder::Read(const Json& json) {
    T value{};
    Serializer::Read(json, value, m_Reading, m_Path);
    return value;
}

void TreeBuilder::ApplyKey(std::string_view key, const Json& value, const Ref<SceneObject>& object) {
    const Ref<Transform> transform = object->transform();
    if (key == "name") {
        object->set_name(value.AsString());
    } else if (key == "id") {
        // The table covers the whole build. Ids given inside a copied template stayed with that
        // template's builder, so its objects have one here only if an "edit" gives it.
        if (!m_NodesById.emplace(value.AsString(), transform).second) Fail("another node has this id");
    } else if (key == "tag") {
        object->set_tag(value.AsString());
    } else if (key == "layer") {
        object->set_layer(static_cast<int>(CheckedIndex(Read<int>(value), Layers::kCount)));
    } else if (key == "active") {
        object->SetActive(value.AsBool());
    } else if (key == "position") {
        transform->set_localPosition(Read<Vector3>(value));
    } else if (key == "rotation") {
        transform->set_localRotation(Read<Quaternion>(value));
    } else if (key == "scale") {
        // A single number scales all axes alike: 2 becomes (2, 2, 2).
        transform->set_localScale(value.IsNumber() ? Vector3::one() * value.AsFloat() : Read<Vector3>(value));
    } else if (key == "rect") {
        ApplyRect(value, *transform);
    } else if (key == "components") {
        m_Path.ForEachMember(value,
                             [&](const std::string& type, const Json& json) { AddComponents(type, json, object); });
    } else if (key == "edit") {
        EditDescendants(value, object);
    } else if (key == "children") {
        BuildNodes(value, transform);
    }
}

void TreeBuilder::ApplyRect(const Json& rect, Transform& transform) {
    // A rectangle that came with a copied template keeps what the JSON does not mention.
    if (!transform.hasRect()) {
        transform.AddRect();
        transform.set_anchoredPosition({0, 0});
    }
    // The bare word is short for a stretch with no margins.
    if (rect == Json("stretch")) return Stretch(transform, {});
    m_Path.ForEachKnown(rect, kRectKeys, [&](std::string_view key, const Json& json) {
        // Returns before the read below, because margins have four numbers and the other keys two.
        if (key == "stretch") return Stretch(transform, Read<Vector4>(json));
        const auto value = Read<Vector2>(json);
        if (key == "anchor" || key == "anchorMin") transform.set_anchorMin(value);
        if (key == "anchor" || key == "anchorMax") transform.set_anchorMax(value);
        if (key == "pivot") transform.set_pivot(value);
        if (key == "position") transform.set_anchoredPosition(value);
        if (key == "size") transform.set_sizeDelta(value);
        if (key == "offsetMin") transform.set_offsetMin(value);
        if (key == "offsetMax") transform.set_offsetMax(value);
    });
}

void TreeBuilder::EditDescendants(const Json& edits, const Ref<SceneObject>& object) {
    m_Path.ForEachMember(edits, [&](const std::string& path, const Json& node) {
        const Ref<Transform> descendant = object->transform()->Find(path);
        if (!descendant) Fail("\"{}\" has no such descendant", object->name());
        // The object exists already, so nothing would act on the key.
        if (node.Contains("template")) Fail("an edit cannot have a template; add a child that has it");
        EditNode(node, descendant->sceneObject());
    });
}

void TreeBuilder::AddComponents(const std::string& typeName, const Json& fields, const Ref<SceneObject>& object) {
    const Type& type = ComponentType(typeName);
    if (&type == &Reflect::ClassOf<Transform>()) Fail("the pose and the rectangle are keys of the node itself");
    // Components that a copied template brought are reused in order before new ones are added.
    // With two present and an array of three, the first two entries go to those and the third adds
    // one. Subclasses are left out, so naming a base type never changes them.
    std::vector<Ref<Component>> present = object->GetComponents(type);
    std::erase_if(present, [&](const Ref<Component>& component) { return Reflect::DynamicType(*component) != &type; });

    const auto add = [&](size_t index, const Json& json) {
        const Ref<Component> component = index < present.size() ? present[index] : object->AddComponent(type);
        // The path is kept as text because m_Path will have moved on when the fields are read.
        m_Unfilled.push_back({component, &json, m_Path.text()});
    };
    if (!fields.IsArray()) return add(0, fields);
    for (size_t index = 0; index < fields.size(); ++index) m_Path.InItem(index, [&] { add(index, fields[index]); });
}

void TreeBuilder::FillComponents() {
    // A copy, because its resolver is replaced for each component, so that relative paths start at
    // that component's own node.
    JsonReading reading = m_Reading;
    for (const UnfilledComponent& unfilled : m_Unfilled) {
        reading.resolve = [&](const std::string& reference, const Type& type) {
            return Resolve(reference, type, unfilled.component->transform());
        };
        JsonPath path(unfilled.path);
        path.Report([&] { Serializer::Read(*unfilled.fields, *unfilled.component, reading, path); });
    }
}

RefBase TreeBuilder::Resolve(const std::string& reference, const Type& type, const Ref<Transform>& from) {
    // References that look like assets never reach the tree, so a node with such a name cannot be
    // found by it.
    if (reference.empty() || !CanBeInTree(type) || AssetName::IsModel(reference) || AssetKinds::ForFile(reference))
        return m_Load.Resolve(AsAssetReference(reference), type);

    // A node's own name may hold an "@", so the whole text is tried first.
    Ref<Transform> node = FindNode(reference, from);
    const Type* wanted = &type;
    // "Door@Light" means the Light on the node "Door". With nothing before the mark, as in
    // "@Light", FindNode gets an empty path and returns the component's own node.
    if (const size_t mark = reference.rfind('@'); !node && mark != std::string::npos) {
        node = FindNode(reference.substr(0, mark), from);
        wanted = &ComponentType(reference.substr(mark + 1));
        if (!wanted->IsA(type)) Fail("a {} is not a {}", wanted->name, type.name);
    }
    if (!node) Fail("there is no object \"{}\"", reference);
    // A field whose type fits both gets the object; naming a component after "@" rules this branch
    // out.
    if (Reflect::ClassOf<SceneObject>().IsA(*wanted)) return node->sceneObject();
    const Ref<Component> component = node->GetComponent(*wanted);
    if (!component) Fail("\"{}\" has no {}", reference, wanted->name);
    return component;
}

Ref<Transform> TreeBuilder::FindNode(const std::string& path, const Ref<Transform>& from) const {
    std::vector<std::string> steps = Strings::Split(path, '/', Strings::EmptyParts::Drop);
    // Takes the first step and leaves a "." in its place, which the loop below skips. In
    // "#door/Handle" the id is "door" and the walk goes on with "Handle".
    const auto takeFirst = [&] { return std::exchange(steps[0], "."); };
    Ref<Transform> node = from;
    if (path.starts_with('#')) {
        const auto found = m_NodesById.find(takeFirst().substr(1));
        node = found == m_NodesById.end() ? nullptr : found->second;
    } else if (path.starts_with('/') && m_IsScene && !steps.empty()) {
        const std::string name = takeFirst();
        const auto found = std::ranges::find(m_Roots, name, [](const Ref<SceneObject>& root) { return root->name(); });
        node = found == m_Roots.end() ? nullptr : (*found)->transform();
    } else if (path.starts_with('/')) {
        node = from->root();
    }
    // A failed step leaves null, which the remaining steps keep, so the caller sees one plain
    // miss.
    for (const std::string& step : steps)
        if (node && step != ".") node = step == ".." ? node->parent() : node->Find(step);
    return node;
}

} // namespace Engine
