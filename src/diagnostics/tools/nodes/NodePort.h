#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

class Node;

/// A named input or output of a graph node. An input joins outputs of other nodes and an output joins inputs; each
/// side keeps its connections in the order they were made. Ports do not keep each other alive.
class NodePort : public Engine::Counted {
public:
    HOST_ONLY NodePort(Node& node, std::string fieldName, bool isInput);

    const std::string& fieldName() const { return m_FieldName; }
    bool isInput() const { return m_IsInput; }
    bool isOutput() const { return !m_IsInput; }
    /// None once the node is gone.
    Ref<Node> node() const;

    /// Joins an input to an output of another node. Joining twice does nothing; two inputs, two outputs or a port of
    /// the same node fail.
    void Connect(const Ref<NodePort>& port);
    bool IsConnectedTo(const Ref<NodePort>& port) const;
    /// The joined ports whose nodes still exist, in connection order.
    std::vector<Ref<NodePort>> GetConnections() const;
    int connectionCount() const { return int(GetConnections().size()); }

private:
    Engine::WeakRef<Node> m_Node;
    std::string m_FieldName;
    bool m_IsInput;
    std::vector<Engine::WeakRef<NodePort>> m_Connections;
};
