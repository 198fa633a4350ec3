#pragma once

#include "diagnostics/tools/nodes/Node.h"

/// A node of a world entity's behaviour tree: its parents join the input "parentIdxs" and its children the output
/// "childIdxs". Kinds carry data only; their stored fields, in declaration order, are what the export writes.
class EntityNode : public Node {
public:
    static constexpr const char* kParentPort = "parentIdxs";
    static constexpr const char* kChildPort = "childIdxs";

    /// During an export, the indices of the node's parents and children.
    std::vector<int> parentIdxs;
    std::vector<int> childIdxs;
    /// 0 until an export numbers the node.
    int index = 0;

protected:
    EntityNode() {
        AddInputPort(kParentPort);
        AddOutputPort(kChildPort);
    }
};
