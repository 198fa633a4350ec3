#pragma once

#include "engine/content/AssetKind.h"
#include "engine/reflect/Serializer.h"
#include "engine/scene/SceneObject.h"

#include <unordered_map>

namespace Engine {

/// Makes the objects of one template or scene from its JSON, which must outlive the builder. All objects and components
/// are made first and filled afterwards, so that a field can refer to any of them.
class HOST_ONLY TreeBuilder {
public:
    explicit TreeBuilder(AssetLoad& load);
    TreeBuilder(const TreeBuilder&) = delete;
    ~TreeBuilder();

    Ref<SceneObject> BuildTemplate(const Json& json);
    std::vector<Ref<SceneObject>> BuildScene(const Json& json);
    void FillComponents();

private:
    struct UnfilledComponent {
        Ref<Component> component;
        const Json* fields;
        std::string path;
    };

    void BuildNode(const Json& node, const Ref<Transform>& parent);
    Ref<SceneObject> StartNode(const Json& node);
    void CountObjects(const Transform& tree, int depth);
    void EditNode(const Json& node, const Ref<SceneObject>& object);
    void ApplyKey(std::string_view key, const Json& value, const Ref<SceneObject>& object);
    void BuildNodes(const Json& nodes, const Ref<Transform>& parent);
    void EditDescendants(const Json& edits, const Ref<SceneObject>& object);
    void AddComponents(const std::string& typeName, const Json& fields, const Ref<SceneObject>& object);
    void ApplyRect(const Json& rect, Transform& transform);
    template <class T> T Read(const Json& json);

    RefBase Resolve(const std::string& reference, const Type& type, const Ref<Transform>& from);
    Ref<Transform> FindNode(const std::string& path, const Ref<Transform>& from) const;

    AssetLoad& m_Load;
    JsonReading m_Reading;
    JsonPath m_Path;
    bool m_IsScene = false;
    int m_ObjectCount = 0;
    std::vector<Ref<SceneObject>> m_Roots;
    std::unordered_map<std::string, Ref<Transform>> m_NodesById;
    std::vector<UnfilledComponent> m_Unfilled;
};

} // namespace Engine
