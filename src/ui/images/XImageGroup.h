#pragma once

#include "engine/scene/Behaviour.h"

namespace XGUI {
class XImage;
class XImageGroup;

/// An image whose sprite follows the suffix of a group. It joins the group when it is created.
class XImageNode : public Engine::Behaviour {
public:
    STORED Ref<XImageGroup> imageGroup;
    /// The sprite's name without suffix and extension.
    STORED std::string imageName;
    /// The image of the same object, from the node's creation on.
    Ref<XImage> image;

    /// Shows "NAME_SUFFIX.png", or "NAME.png" when there is no such variant. Nothing for an empty suffix.
    HOST_ONLY void ApplySuffix(const std::string& suffix);

private:
    void OnCreate() override;
};

} // namespace XGUI

/// The members of an image group.
struct XImageGroupStructure {
    struct EngineObject {
        EngineObject() = default;
        HOST_ONLY EngineObject(Ref<Engine::Object> target, Ref<XGUI::XImageNode> node)
            : target(std::move(target)), node(std::move(node)) {}

        /// Authored in the template, and only read after that.
        const std::string& name() const { return m_Name; }
        /// The member's image when it is authored, its object when it joined by itself.
        Ref<Engine::Object> target;
        /// When left out, the node beside the image in `target`.
        Ref<XGUI::XImageNode> node;

        HOST_ONLY Ref<XGUI::XImageNode> ResolveNode();

    private:
        STORED SCRIPT_NAME("name") std::string m_Name;
    };

    /// The members; the group adds the nodes that join by themselves.
    const std::vector<EngineObject>& engineObjects() const { return m_EngineObjects; }
    HOST_ONLY std::vector<EngineObject>& Members() { return m_EngineObjects; }

private:
    STORED SCRIPT_NAME("engineObjects") std::vector<EngineObject> m_EngineObjects;
};

namespace XGUI {

/// Switches a set of images to a variant of their sprites, such as another season's.
class XImageGroup : public Engine::Behaviour {
public:
    const std::string& nameSuffix() const { return m_nameSuffix; }
    /// An empty suffix leaves the images as they are.
    void set_nameSuffix(const std::string& suffix);
    void ChangeImageSuffix();

    bool ContainNode(const Ref<XImageNode>& node);
    void RegisterGroup(const Ref<XImageNode>& node);

private:
    void OnDestroy() override { m_Objects.Members().clear(); }

    STORED std::string m_nameSuffix;
    STORED XImageGroupStructure m_Objects;
};

} // namespace XGUI
