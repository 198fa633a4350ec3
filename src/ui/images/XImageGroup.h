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
        std::string name;
        /// The member's image when it is authored, its object when it joined by itself.
        Ref<Engine::Object> target;
        /// When left out, the node beside the image in `target`.
        Ref<XGUI::XImageNode> node;

        HOST_ONLY Ref<XGUI::XImageNode> ResolveNode();
    };

    std::vector<EngineObject> engineObjects;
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
    void OnDestroy() override { m_Objects.engineObjects.clear(); }

    STORED std::string m_nameSuffix;
    STORED XImageGroupStructure m_Objects;
};

} // namespace XGUI
