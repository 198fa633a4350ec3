#pragma once

#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"
#include "ui/text/SpriteGraphic.h"

#include <map>

namespace XGUI::EmojiText {

class SpriteTagInfo;
class XInlineText;

/// The emoji of a panel's inline texts: each frame it merges the quads that the texts report, atlas by atlas, and gives
/// them to the atlas's graphic, which draws them all at once. The atlases are those of the graphics listed in the
/// template, indexed once, when the manager is created.
class XInlineManager : public Engine::Behaviour {
public:
    using TagGroups = Engine::Map<std::string, SpriteInforGroup>;

    /// By atlas id and tag; of two groups with one tag, the first.
    PROPERTY Ref<Engine::Map<int, Ref<TagGroups>>> IndexSpriteInfo() const { return m_IndexSpriteInfo; }

    /// Registers the emoji of that atlas that a text shows, or with none withdraws them. An atlas that no graphic here
    /// draws keeps nothing.
    void UpdateTextInfo(const Ref<XInlineText>& key, int id, const Ref<Engine::List<Ref<SpriteTagInfo>>>& value);
    /// Drops every registration and empties every graphic.
    void ClearAll();
    /// Indexes the atlases of the listed graphics.
    void Initialize();
    /// What destruction does; after it the manager does nothing. Scripts may call it first.
    void OnDestroy() override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    using TextQuads = Engine::Map<Ref<XInlineText>, Ref<MeshInfo>>;

    Ref<SpriteGraphic> GraphicOf(int id) const;

    Ref<Engine::Map<int, Ref<TagGroups>>> m_IndexSpriteInfo = New<Engine::Map<int, Ref<TagGroups>>>();
    STORED std::vector<Ref<SpriteGraphic>> _spriteGraphics;
    std::map<int, TextQuads> _graphicMeshInfo;
    std::vector<int> _renderIndexs;
};

} // namespace XGUI::EmojiText
