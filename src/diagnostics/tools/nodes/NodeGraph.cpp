/*
 * AddNode sets the graph link and the list place before Init, which can use both.
 */
#include "diagnostics/tools/nodes/NodeGraph.h"

#include "engine/base/Error.h"

using namespace Engine;

Ref<Node> NodeGraph::AddNode(const Ref<Node>& node) {
    if (node->graph()) Fail("NodeGraph.AddNode: the node belongs to a graph already");
    node->m_Graph = this;
    m_Nodes.push_back(node);
    node->Init();
    return node;
}
