/*
 * Each connection is stored on both ports as weak references, so either end can list the other
 * without owning it.
 */
#include "diagnostics/tools/nodes/NodePort.h"

#include "diagnostics/tools/nodes/Node.h"
#include "engine/base/Error.h"

#include <algorithm>

using namespace Engine;

NodePort::NodePort(Node& node, std::string fieldName, bool isInput)
    : m_Node(&node), m_FieldName(std::move(fieldName)), m_IsInput(isInput) {}

Ref<Node> NodePort::node() const {
    return m_Node.Lock();
}

void NodePort::Connect(const Ref<NodePort>& port) {
    if (port->m_IsInput == m_IsInput)
        Fail("NodePort.Connect: {} and {} are both {}", m_FieldName, port->m_FieldName,
             m_IsInput ? "inputs" : "outputs");
    if (port->m_Node == m_Node)
        Fail("NodePort.Connect: {} and {} are ports of one node", m_FieldName, port->m_FieldName);
    // Both sides are always written together below, so looking at this side alone is enough to
    // keep a repeated call from adding duplicates.
    if (IsConnectedTo(port)) return;
    m_Connections.emplace_back(port);
    port->m_Connections.emplace_back(this);
}

bool NodePort::IsConnectedTo(const Ref<NodePort>& port) const {
    return std::ranges::find(m_Connections, port) != m_Connections.end();
}

std::vector<Ref<NodePort>> NodePort::GetConnections() const {
    std::vector<Ref<NodePort>> ports;
    // A port that is still referenced elsewhere can outlive its node, so both are checked.
    for (const WeakRef<NodePort>& port : m_Connections)
        if (port && port->m_Node) ports.push_back(port.Lock());
    return ports;
}
