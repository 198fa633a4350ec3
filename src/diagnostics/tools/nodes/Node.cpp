/*
 * Ports are found by a linear scan in the order they were added, so the earliest match wins and
 * null means that none matched.
 */
#include "diagnostics/tools/nodes/Node.h"

#include "diagnostics/tools/nodes/NodeGraph.h"

using namespace Engine;

Ref<NodeGraph> Node::graph() const {
    return m_Graph.Lock();
}

// Direction is ignored here: when an input and an output share a name, the one added first is
// returned, so such nodes need GetInputPort or GetOutputPort.
Ref<NodePort> Node::GetPort(const std::string& fieldName) const {
    for (const Ref<NodePort>& port : m_Ports)
        if (port->fieldName() == fieldName) return port;
    return nullptr;
}

Ref<NodePort> Node::GetInputPort(const std::string& fieldName) const {
    return FindPort(fieldName, true);
}

Ref<NodePort> Node::GetOutputPort(const std::string& fieldName) const {
    return FindPort(fieldName, false);
}

Any Node::GetValue(const Ref<NodePort>&) {
    return {};
}

void Node::AddInputPort(const std::string& fieldName) {
    m_Ports.push_back(New<NodePort>(*this, fieldName, true));
}

void Node::AddOutputPort(const std::string& fieldName) {
    m_Ports.push_back(New<NodePort>(*this, fieldName, false));
}

Ref<NodePort> Node::FindPort(const std::string& fieldName, bool isInput) const {
    for (const Ref<NodePort>& port : m_Ports)
        if (port->fieldName() == fieldName && port->isInput() == isInput) return port;
    return nullptr;
}
