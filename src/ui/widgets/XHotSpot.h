#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

namespace XGUI {

class XImage;
class XMeshText;

/// A red-dot badge, which shows while its path is on. Paths such as "mail/system/reward" form one tree: the scripts
/// switch the leaves, and a parent is on exactly when one of its children is.
class XHotSpot : public Engine::Behaviour {
public:
    /// One path of the tree. Nodes are never removed.
    class HotSpotNode : public Engine::Counted {
    public:
        HOST_ONLY HotSpotNode(std::string path, const Ref<HotSpotNode>& parent);

        /// The whole path.
        const std::string& nodeName() const { return m_NodeName; }
        bool active() const { return m_Active; }
        /// 1 for a root.
        int depth() const { return m_Parent ? m_Parent->depth() + 1 : 1; }
        Ref<HotSpotNode> parent() const { return m_Parent.Lock(); }
        const std::vector<Ref<HotSpotNode>>& childs() const { return m_Childs; }
        /// The bound badges; `target` is none unless there is exactly one.
        std::vector<Ref<XHotSpot>> targets() const;
        Ref<XHotSpot> target() const;

        /// Nothing on a node with children.
        void SetActive(bool v);
        int GetActiveChildCount() const;
        std::vector<std::string> GetActiveChildNodeName() const;
        /// A line for this node, and indented ones for all below it.
        std::string ToString() const;

    private:
        friend class XHotSpot;

        void SetActiveInternal(bool v);

        std::string m_NodeName;
        bool m_Active = false;
        WeakRef<HotSpotNode> m_Parent;
        std::vector<Ref<HotSpotNode>> m_Childs;
        std::vector<WeakRef<XHotSpot>> m_Targets;
    };

    using NodeMap = Engine::Map<std::string, Ref<HotSpotNode>>;

    /// Raised when a path has been added to the tree.
    static inline Engine::Event<void()> s_OnChange;
    static Ref<NodeMap> s_RootNodes();

    /// Adds the path when it is new.
    static void SetHotSpotActive(const std::string& hotName, bool v);
    static bool IsShowing(const std::string& hotName);
    /// Finds roots only.
    static Ref<HotSpotNode> GetNodeByHotName(const std::string& hotName);
    /// Switches everything off.
    static void DefaultHotSpotMap();
    static std::string ToStringInfo();

    STORED Ref<XImage> targetImage;
    /// Shows how many children of the path are on.
    STORED Ref<XMeshText> targetText;
    /// Whether disabling the badge unbinds it for good.
    STORED bool resetNameWhenDisabled = true;
    Engine::Callback<void(bool active)> OnStateChange;
    /// The state that the badge last showed.
    bool hotActive = false;

    const std::string& hotName() const { return m_HotName; }
    void set_hotName(const std::string& name);
    void SetHotActive(bool v) { SetHotSpotActive(m_HotName, v); }
    /// Also runs when only the count of the node's children has changed.
    virtual void OnHotChange(const Ref<HotSpotNode>& node);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Ref<HotSpotNode> FindOrBuildNode(const std::string& path);
    static Ref<HotSpotNode> BuildNode(const std::string& hotSoptPath);
    void AddHotSpot();
    void RemoveHotSpot();

    STORED std::string m_HotName;
    Ref<HotSpotNode> m_Node;
};

} // namespace XGUI
