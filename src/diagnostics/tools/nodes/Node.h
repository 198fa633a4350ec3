#pragma once

#include "diagnostics/tools/nodes/NodePort.h"
#include "engine/reflect/Any.h"

class NodeGraph;

/// A node of a graph, with named input and output ports. Kinds derive from it and add their ports when constructed;
/// their stored fields are their data.
class Node : public Engine::Counted {
public:
    /// None until the node is added to a graph.
    Ref<NodeGraph> graph() const;

    /// None when the node has no port of that name.
    Ref<NodePort> GetPort(const std::string& fieldName) const;
    Ref<NodePort> GetInputPort(const std::string& fieldName) const;
    Ref<NodePort> GetOutputPort(const std::string& fieldName) const;
    /// In the order they were added.
    std::vector<Ref<NodePort>> ports() const { return m_Ports; }

    /// Called when the node joins a graph. Kinds that need set-up override it.
    virtual void Init() {}
    /// The value that flows out of a port; none unless a kind computes one.
    virtual Engine::Any GetValue(const Ref<NodePort>& port);

protected:
    Node() = default;

    void AddInputPort(const std::string& fieldName);
    void AddOutputPort(const std::string& fieldName);

private:
    friend class NodeGraph;

    Ref<NodePort> FindPort(const std::string& fieldName, bool isInput) const;

    WeakRef<NodeGraph> m_Graph;
    std::vector<Ref<NodePort>> m_Ports;
};
