#pragma once

#include "diagnostics/tools/nodes/EntityNode.h"
#include "diagnostics/tools/nodes/NodeGraph.h"

/// The graph of a world entity's behaviour tree. ExportLua writes it as a Lua file that returns one table of numbered
/// nodes, below the loose scripts' folder, where the scripts load it as configuration.
class EntityNodeGraph : public NodeGraph {
public:
    /// The graph's source name; set by whoever draws the graph.
    STORED std::string fileName;
    /// The last index handed out during an export.
    int guid = 0;

    /// Numbers the nodes depth-first from the one root (1), each parent before its children, and writes their texts
    /// children first. A node reached again through a second parent is linked to it but written once. Two roots log
    /// an error and write nothing, and so does a graph without one. A failure to write reaches the caller.
    void ExportLua() override;

    /// The source name without folder and extension, or "unknow" for a graph without nodes; also kept in fileName.
    PROPERTY std::string FileName();
    /// The file that ExportLua writes.
    PROPERTY std::string Outpath();
    /// Hands out the next index.
    PROPERTY int GUID();

    /// The walk step: numbers the node, links it to its numbered parents, and unless it was numbered before, walks
    /// its children and appends its text.
    void NodePort2String(const Ref<EntityNode>& node, INOUT std::string& builder);

private:
    static constexpr const char* kTreeFolder = "game/modules/bigworld/config/bt/";

    static std::string NodeText(EntityNode& node);
};
