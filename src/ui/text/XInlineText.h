#pragma once

#include "engine/base/Event.h"
#include "engine/base/Matrix4x4.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/text/Text.h"

#include <array>

namespace Engine {
class TextGenerator;
} // namespace Engine

namespace XGUI::EmojiText {

class XInlineManager;

/// One emoji of an output text.
class SpriteTagInfo : public Engine::Counted {
public:
    /// The first vertex of its quad in the text mesh.
    int Index = 0;
    /// Atlas id and tag.
    int Id = 0;
    std::string Tag;
    /// Width and height in text units.
    Engine::Vector2 Size;
    /// The corners in world space, as the last mesh build placed them.
    std::array<Engine::Vector3, 4> Pos{};
    /// The cell of the emoji's first frame.
    std::vector<Engine::Vector2> UVs;
};

/// One link of an output text.
class HrefInfo : public Engine::Counted {
public:
    std::string Id;
    /// The first vertex of its first character and the last of its last.
    int StartIndex = 0;
    int EndIndex = 0;
    /// Hexadecimal digits, or empty for the text's own colour.
    std::string ColorStr;
    std::string Name;
    /// One rectangle in local space for each line that the link takes.
    std::vector<Engine::Rect> Boxes;
};

class Utility {
public:
    static Engine::Vector3 TransformPoint2World(const Ref<Engine::Transform>& transform, Engine::Vector3 point);
    static Engine::Vector3 TransformWorld2Point(const Ref<Engine::Transform>& transform, Engine::Vector3 point);
};

/// A text with inline emoji and links, written as tokens: "&smile#1&" shows the emoji "smile" of atlas 1, and
/// "&Sword#42#ff0000&" the word "Sword" in red and underlined, which reports ("42", "Sword") when clicked. The emoji
/// are drawn by the panel's XInlineManager. Spaces become no-break spaces, and reading `text` gives the converted text.
class XInlineText : public Engine::Text,
                    public Engine::PointerClickHandler,
                    public Engine::PointerDownHandler,
                    public Engine::PointerUpHandler {
public:
    using HrefClickEvent = Engine::Event<void(std::string id, std::string name)>;

    /// The text in the engine's markup, and the token text that gave it.
    std::string text() const override { return Text::text(); }
    void set_text(const std::string& text) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

    /// Converts a token text and keeps its emoji and links for the next mesh.
    std::string GetOutputText(const std::string& inputText);
    /// Made on first read and kept.
    PROPERTY Ref<Engine::TextGenerator> cachedUnderlineTextGenerator();
    PROPERTY HrefClickEvent& OnHrefClick() { return m_OnHrefClick; }

    /// A click on a link reports it; a click beside all links goes, with `_isPassEvent`, to what lies beneath.
    void OnPointerClick(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& event) override;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;

private:
    void ReleaseRecords();
    void PlaceEmoji(Engine::MeshBuilder& mesh, int builtVertices);
    void FindLinkBoxes(const Engine::MeshBuilder& mesh);
    void DrawUnderlines(Engine::MeshBuilder& mesh);
    void UpdateDrawSprite(int builtVertices);
    void PassClick(const Ref<Engine::PointerEvent>& event);

    STORED Ref<XInlineManager> _inlineManager;
    STORED bool _isPassEvent = false;
    std::string _text;

    std::vector<Ref<SpriteTagInfo>> _spriteInfo;
    std::vector<Ref<HrefInfo>> _listHrefInfos;
    std::vector<int> _lastRenderIndexs;
    std::string _textBuilder;
    HrefClickEvent m_OnHrefClick;
    Ref<Engine::TextGenerator> m_UnderlineTextCache;
};

} // namespace XGUI::EmojiText
