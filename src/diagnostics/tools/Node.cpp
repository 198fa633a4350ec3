/*
 * Links the ports of graph nodes and finds ports by name. A connection is stored twice, once in
 * each port's list, and Connect and Disconnect change both lists together so that either end can
 * be asked. Nodes own their ports, while ports refer weakly to their node and to each other, so a
 * connection keeps nothing alive. Readers therefore have to allow for ends that are gone, as
 * GetConnections does.
 */
#include "diagnostics/tools/Node.h"

#include "diagnostics/tools/NodeGraph.h"
#include "engine/base/Error.h"

using namespace Engine;

NodePort::NodePort(Node& node, std::string fieldName, bool isInput)
    : m_Node(&node), m_FieldName(std::move(fieldName)), m_IsInput(isInput) {}

Ref<Node> NodePort::node() const {
    return m_Node.Lock();
}

// Joins an input to an output of another node, in either order; the port must not be null. Both
// checks come before either list is touched.
void NodePort::Connect(const Ref<NodePort>& port) {
    if (port->m_IsInput == m_IsInput)
        Fail("NodePort.Connect: {} and {} are both {}", m_FieldName, port->m_FieldName,
             m_IsInput ? "inputs" : "outputs");
    if (port->m_Node == m_Node)
        Fail("NodePort.Connect: {} and {} are ports of one node", m_FieldName, port->m_FieldName);
    // Keeps each connection single, so connecting the same pair again has no effect.
    if (IsConnectedTo(port)) return;
    m_Connections.emplace_back(port);
    port->m_Connections.emplace_back(this);
}

// Removes the link from both ends; for ports that are not connected it finds nothing to erase.
void NodePort::Disconnect(const Ref<NodePort>& port) {
    std::erase(m_Connections, port);
    std::erase_if(port->m_Connections, [this](const WeakRef<NodePort>& end) { return end.counted() == this; });
}

void NodePort::ClearConnections() {
    // GetConnections returns a separate vector, so Disconnect can erase from m_Connections during
    // the loop.
    for (const Ref<NodePort>& port : GetConnections()) Disconnect(port);
    // Those of nodes that are gone.
    m_Connections.clear();
}

bool NodePort::IsConnectedTo(const Ref<NodePort>& port) const {
    return std::ranges::find(m_Connections, port) != m_Connections.end();
}

// Leaves out ports that are gone and ports whose node is gone, so the result can be shorter than
// m_Connections.
std::vector<Ref<NodePort>> NodePort::GetConnections() const {
    std::vector<Ref<NodePort>> ports;
    for (const WeakRef<NodePort>& port : m_Connections)
        if (port && port->m_Node) ports.push_back(port.Lock());
    return ports;
}

Ref<NodeGraph> Node::graph() const {
    return m_Graph.Lock();
}

// The first port of that name in the order of adding, whichever its direction. Where an input and
// an output share a name, GetInputPort and GetOutputPort tell them apart.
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

// The value here is empty for whichever port is asked.
Any Node::GetValue(const Ref<NodePort>&) {
    return {};
}

// The name is not compared with those of existing ports. Lookups return the first match, so names
// need to be unique within a direction.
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
