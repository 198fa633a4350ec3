/*
 * Writes a behaviour tree as Lua text by walking it from its root. ExportLua first resets the
 * export state held in the nodes, then NodePort2String numbers, links and writes them recursively,
 * with NodeText giving the text of one node. An index of 0 marks a node as not yet visited, and
 * the whole walk relies on that.
 */
#include "diagnostics/tools/nodes/EntityNodeGraph.h"

#include "diagnostics/tools/nodes/EntityNodeKinds.h"
#include "diagnostics/tools/nodes/NodeDataFormat.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Type.h"
#include "script/LuaLoader.h"

#include <typeinfo>

using namespace Engine;

namespace {

// The nodes at the far ends of one port, in connection order. Ends that are no EntityNode are left
// out, and a missing port gives an empty list.
std::vector<Ref<EntityNode>> Joined(const EntityNode& node, const char* portName) {
    std::vector<Ref<EntityNode>> nodes;
    if (const Ref<NodePort> port = node.GetPort(portName))
        for (const Ref<NodePort>& end : port->GetConnections())
            if (const Ref<EntityNode> joined = end->node().As<EntityNode>()) nodes.push_back(joined);
    return nodes;
}

// Indices 2 and 3 give "{2,3},", and no indices give "{},".
std::string IndexList(const std::vector<int>& indices) {
    std::vector<std::string> texts;
    for (const int index : indices) texts.push_back(ToText(index));
    return "{" + Strings::Join(texts, ",") + "},";
}

} // namespace

void EntityNodeGraph::ExportLua() {
    guid = 0;
    std::string text;
    Ref<EntityNode> root;
    for (const Ref<Node>& node : nodes()) {
        const Ref<EntityNode> entityNode = node.As<EntityNode>();
        if (!entityNode) continue;
        // Compares the exact type, so a class derived from RootNode would not count as a root.
        if (typeid(*entityNode) == typeid(RootNode)) {
            if (root) return Log::Error("不能有两个root");
            root = entityNode;
        }
        entityNode->parentIdxs.clear();
        entityNode->childIdxs.clear();
        // Without this reset a second export would take the nodes for visited and write none of
        // them. Nodes that the root does not reach keep 0 and are not written.
        entityNode->index = 0;
    }
    // Without a root the export ends silently and leaves the file as it was.
    if (!root) return;

    NodeDataFormat::StringAppend(text, "local tab = ", 0);
    NodeDataFormat::StringAppend(text, "{", 0);
    NodeDataFormat::StringAppend(text, "nodes = ", 1);
    NodeDataFormat::StringAppend(text, "{", 1);
    NodePort2String(root, text);
    NodeDataFormat::StringAppend(text, "}", 1);
    NodeDataFormat::StringAppend(text, "}", 0);
    NodeDataFormat::StringAppend(text, "return tab", 0);
    // The file is touched only once the text is complete, so a node kind that fails in NodeText
    // leaves the earlier file in place.
    Files::WriteText(Outpath(), text);
}

std::string EntityNodeGraph::FileName() {
    fileName = nodes().empty() ? "unknow" : Paths::Stem(fileName);
    return fileName;
}

std::string EntityNodeGraph::Outpath() {
    return LuaLoader::LuaPath() + kTreeFolder + FileName() + ".lua";
}

int EntityNodeGraph::GUID() {
    // Raised before it is returned: after the reset to 0 the first index is 1, which keeps 0 free
    // for unvisited nodes.
    return ++guid;
}

void EntityNodeGraph::NodePort2String(const Ref<EntityNode>& node, std::string& builder) {
    const bool isNew = node->index == 0;
    if (isNew) node->index = GUID();
    for (const Ref<EntityNode>& parent : Joined(*node, EntityNode::kParentPort)) {
        // A parent without a number is passed over; its link is made when the walk comes through
        // that parent. The search keeps a pair from being linked twice.
        if (parent->index == 0 || std::ranges::find(parent->childIdxs, node->index) != parent->childIdxs.end())
            continue;
        parent->childIdxs.push_back(node->index);
        node->parentIdxs.push_back(parent->index);
    }
    // Comes after the linking, so a node reached again still joins its new parent, and a loop in
    // the graph ends here.
    if (!isNew) return;
    // The children add themselves to this node's childIdxs during their visits, so its text can be
    // made only after all of them.
    for (const Ref<EntityNode>& child : Joined(*node, EntityNode::kChildPort)) NodePort2String(child, builder);
    builder += NodeText(*node);
}

std::string EntityNodeGraph::NodeText(EntityNode& node) {
    const Type* described = Reflect::ExactType(node);
    if (!described) Fail("EntityNodeGraph: the node kind {} has no description", typeid(node).name());
    const Type& type = *described;
    std::string text;
    NodeDataFormat::StringAppend(text, "[" + ToText(node.index) + "] = ", 2);
    NodeDataFormat::StringAppend(text, "{", 2);
    NodeDataFormat::StringAppend(text, std::string("nodeType = \"") + type.name + "\",", 3);
    void* self = type.fromCounted(&node);
    // Goes by the type's description, so a newly stored member of a node kind is exported without
    // a change here.
    for (const Reflect::StoredMember& field : type.stored) {
        Reflect::Value value(*field.type);
        field.Read(self, value.get());
        NodeDataFormat::StringAppend(
            text, std::string(field.name) + " = " + NodeDataFormat::ValueText(*field.type, value.get()) + ",", 3);
    }
    NodeDataFormat::StringAppend(text, "input = " + IndexList(node.parentIdxs), 3);
    NodeDataFormat::StringAppend(text, "output = " + IndexList(node.childIdxs), 3);
    NodeDataFormat::StringAppend(text, "},", 2);
    return text;
}
