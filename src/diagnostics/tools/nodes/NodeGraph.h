#pragma once

#include "diagnostics/tools/nodes/Node.h"

/// A graph of nodes joined through their ports. It owns its nodes and keeps them in the order they were added.
/// Graph kinds override ExportLua to write themselves out for the scripts.
class NodeGraph : public Engine::Counted {
public:
    NodeGraph() = default;

    std::vector<Ref<Node>> nodes() const { return m_Nodes; }
    /// Adds the node at the end and calls its Init. A node that belongs to a graph already fails.
    Ref<Node> AddNode(const Ref<Node>& node);

    /// Writes the graph out; the plain graph has nothing to write.
    virtual void ExportLua() {}

private:
    std::vector<Ref<Node>> m_Nodes;
};
