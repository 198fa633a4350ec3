/*
 * Keeps a tree of named on/off nodes and the badges that display them. Setting a path finds or
 * builds its nodes, switches the leaf, then recomputes each ancestor up to the root and notifies
 * the badges bound along the way. A badge holds its node strongly while the node holds its badges
 * weakly, so the tree keeps no badge alive. A badge binds through AddHotSpot and unbinds through
 * RemoveHotSpot.
 */
#include "ui/widgets/XHotSpot.h"

#include "engine/base/Format.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "ui/images/XImage.h"
#include "ui/text/XMeshText.h"

using namespace Engine;

namespace XGUI {
namespace {

using HotSpotNode = XHotSpot::HotSpotNode;

// byPath indexes the nodes of every depth by full path; roots holds just those of depth 1, in a
// map of its own that s_RootNodes can hand out.
struct Tree {
    Ref<XHotSpot::NodeMap> roots = New<XHotSpot::NodeMap>();
    XHotSpot::NodeMap byPath;
};
GameStatic<Tree> s_Tree;
// s_OnChange lives outside s_Tree, so its listeners are dropped by a task of their own.
const ShutdownTask s_Reset(ShutdownStage::Game, [] { XHotSpot::s_OnChange.Clear(); });

Ref<HotSpotNode> Find(const XHotSpot::NodeMap& nodes, const std::string& path) {
    const Ref<HotSpotNode>* found = nodes.Find(path);
    return found ? *found : nullptr;
}

/// "a/b/c" gives "a", "a/b" and "a/b/c". A "/" at the end adds nothing.
std::vector<std::string> GetNodePaths(const std::string& path) {
    std::vector<std::string> prefixes;
    // Each search starts one past the previous prefix. For "a/b" it takes "a", resumes at 2, finds
    // no further "/" and takes the whole path; the next start, 4, ends the loop. An empty path
    // gives no prefixes.
    for (size_t start = 0; start < path.size(); start = prefixes.back().size() + 1)
        prefixes.push_back(path.substr(0, path.find('/', start)));
    return prefixes;
}

} // namespace

HotSpotNode::HotSpotNode(std::string path, const Ref<HotSpotNode>& parent)
    : m_NodeName(std::move(path)), m_Parent(parent) {}

std::vector<Ref<XHotSpot>> HotSpotNode::targets() const {
    std::vector<Ref<XHotSpot>> living;
    for (const WeakRef<XHotSpot>& badge : m_Targets)
        if (badge) living.push_back(badge.Lock());
    return living;
}

Ref<XHotSpot> HotSpotNode::target() const {
    const std::vector<Ref<XHotSpot>> badges = targets();
    return badges.size() == 1 ? badges.front() : nullptr;
}

void HotSpotNode::SetActive(bool v) {
    // A node with children takes its state from them, and an unchanged leaf notifies nobody.
    if (m_Active != v && m_Childs.empty()) SetActiveInternal(v);
}

void HotSpotNode::SetActiveInternal(bool v) {
    // Set before the parent is recomputed, because the parent counts this flag.
    m_Active = v;
    // targets() returns a copy of strong references, so a listener may bind or unbind badges
    // during the loop.
    for (const Ref<XHotSpot>& badge : targets()) {
        // Skips a badge that an earlier listener has moved to another node.
        if (!badge || badge->m_Node != this) continue;
        badge->hotActive = m_Active;
        // One failing listener must not leave the ancestors out of step.
        Guarded(badge.get(), "OnHotChange", [&] { badge->OnHotChange(this); });
    }
    // Climbs even when the parent's state stays the same, since its count may differ: with two
    // children on and one going off, the parent stays on but its badge must go from 2 to 1.
    if (m_Parent) m_Parent->SetActiveInternal(m_Parent->GetActiveChildCount() > 0);
}

int HotSpotNode::GetActiveChildCount() const {
    return int(std::ranges::count_if(m_Childs, [](const Ref<HotSpotNode>& child) { return child->m_Active; }));
}

std::vector<std::string> HotSpotNode::GetActiveChildNodeName() const {
    std::vector<std::string> names;
    for (const Ref<HotSpotNode>& child : m_Childs)
        if (child->m_Active) names.push_back(child->m_NodeName);
    return names;
}

std::string HotSpotNode::ToString() const {
    constexpr size_t kIndent = 8;
    std::string text = Format("hotName[{0}]  target:[{1}]  child:[{2}]  {3}\n", m_NodeName, targets().size(),
                              m_Childs.size(), m_Active ? "√" : "");
    for (const Ref<HotSpotNode>& child : m_Childs)
        text += std::string(kIndent * depth(), ' ') + Format("|_ {0}", child->ToString());
    return text;
}

Ref<XHotSpot::NodeMap> XHotSpot::s_RootNodes() {
    return s_Tree->roots;
}

void XHotSpot::SetHotSpotActive(const std::string& hotName, bool v) {
    if (!hotName.empty()) FindOrBuildNode(hotName)->SetActive(v);
}

bool XHotSpot::IsShowing(const std::string& hotName) {
    const Ref<HotSpotNode> node = Find(s_Tree->byPath, hotName);
    return node && node->active();
}

Ref<HotSpotNode> XHotSpot::GetNodeByHotName(const std::string& hotName) {
    return Find(*s_Tree->roots, hotName);
}

void XHotSpot::DefaultHotSpotMap() {
    // SetActive ignores nodes with children, so in effect the leaves are switched off and their
    // ancestors follow.
    for (const Ref<HotSpotNode>& node : s_Tree->byPath.Values()) node->SetActive(false);
}

std::string XHotSpot::ToStringInfo() {
    std::string text;
    for (const auto& [name, root] : *s_Tree->roots) text += root->ToString();
    return text;
}

Ref<HotSpotNode> XHotSpot::FindOrBuildNode(const std::string& path) {
    if (Ref<HotSpotNode> known = Find(s_Tree->byPath, path)) return known;
    const Ref<HotSpotNode> node = BuildNode(path);
    // Raised after the whole path is built: a new "a/b/c" may add three nodes but raises this
    // once, and listeners find the complete chain.
    s_OnChange();
    return node;
}

Ref<HotSpotNode> XHotSpot::BuildNode(const std::string& hotSoptPath) {
    Ref<HotSpotNode> parent;
    for (const std::string& prefix : GetNodePaths(hotSoptPath)) {
        // A reference into the map, so assigning to it below registers the new node.
        Ref<HotSpotNode>& node = s_Tree->byPath[prefix];
        if (!node) {
            node = New<HotSpotNode>(prefix, parent);
            if (parent) parent->m_Childs.push_back(node);
        }
        // There is no parent only at the first prefix, which is the root.
        if (!parent) s_Tree->roots->Set(prefix, node);
        parent = node;
    }
    return parent;
}

void XHotSpot::set_hotName(const std::string& name) {
    if (name == m_HotName) return;
    // Unbinds from the old node before the name changes.
    RemoveHotSpot();
    m_HotName = name;
    if (!name.empty()) return AddHotSpot();
    // An empty name has no node to report a state, so the badge is hidden directly, without
    // calling OnStateChange.
    hotActive = false;
    if (targetImage) targetImage->set_visible(false);
    if (targetText) targetText->set_enabled(false);
}

void XHotSpot::AddHotSpot() {
    // FindOrBuildNode can raise s_OnChange, and a listener might release the last other reference
    // to this badge.
    const Ref self(this);
    const Ref<HotSpotNode> node = FindOrBuildNode(m_HotName);
    // Such a listener may also have bound this badge already; unbinding again keeps it from being
    // listed twice.
    RemoveHotSpot();
    m_Node = node;
    node->m_Targets.emplace_back(this);
    // Compares the state last shown with that of the new node. Only a difference runs the full
    // notification; a badge that stays on just refreshes its count.
    if (std::exchange(hotActive, node->active()) != node->active())
        OnHotChange(node);
    else if (targetText && hotActive)
        targetText->set_text(ToText(node->GetActiveChildCount()));
}

void XHotSpot::RemoveHotSpot() {
    // Clearing m_Node first makes a second call do nothing. The sweep also drops entries whose
    // badges are gone.
    if (const Ref<HotSpotNode> node = std::exchange(m_Node, nullptr))
        std::erase_if(node->m_Targets, [&](const WeakRef<XHotSpot>& badge) { return !badge || badge.get() == this; });
}

void XHotSpot::OnHotChange(const Ref<HotSpotNode>& node) {
    if (targetImage) targetImage->set_visible(node->active());
    if (targetText) {
        targetText->set_enabled(node->active());
        targetText->set_text(ToText(node->GetActiveChildCount()));
    }
    OnStateChange(node->active());
}

void XHotSpot::OnCreate() {
    // A badge that was named while inactive is bound already, and may be on.
    if (targetImage) targetImage->set_visible(hotActive);
    if (targetText) targetText->set_enabled(hotActive);
    if (!m_HotName.empty() && !m_Node) AddHotSpot();
}

void XHotSpot::OnDisable() {
    if (resetNameWhenDisabled) set_hotName("");
}

void XHotSpot::OnDestroy() {
    OnStateChange = nullptr;
    RemoveHotSpot();
}

} // namespace XGUI
