#pragma once

#include "engine/ui/graphics/TextLabel.h"
#include "engine/ui/text/TextLayout.h"

namespace Engine {

class GlyphPage;

/// A plain rectangle drawn over a text: a caret, or a line of a selection.
struct HOST_ONLY TextHighlight {
    Rect rect;
    Color32 color;

    bool operator==(const TextHighlight&) const = default;
};

/// What `Text` and `MeshText` share: the string, the settings of its layout, and its preferred size.
class TextGraphic : public TextLabel, public LayoutSource {
public:
    std::string text() const override { return m_Text; }
    void set_text(const std::string& text) override { ChangeLayout(m_Text, text); }

    /// None stands for the built-in font.
    Ref<Font> font() const { return m_Font; }
    void set_font(const Ref<Font>& value) { ChangeLayout(m_Font, value); }
    int fontSize() const { return m_FontSize; }
    void set_fontSize(int value) { ChangeLayout(m_FontSize, value); }
    FontStyle fontStyle() const { return m_FontStyle; }
    void set_fontStyle(FontStyle value) { ChangeLayout(m_FontStyle, value); }
    /// The distance between baselines, as a multiple of the font's own.
    float lineSpacing() const { return m_LineSpacing; }
    void set_lineSpacing(float value) { ChangeLayout(m_LineSpacing, value); }
    /// Whether tags are understood.
    bool richText() const { return m_RichText; }
    void set_richText(bool value) { ChangeLayout(m_RichText, value); }
    Alignment alignment() const { return m_Alignment; }
    void set_alignment(Alignment value) { ChangeLayout(m_Alignment, value); }
    /// Aligns each line by its ink instead of its pen positions.
    bool alignByGeometry() const { return m_AlignByGeometry; }
    void set_alignByGeometry(bool value) { ChangeLayout(m_AlignByGeometry, value); }
    HorizontalOverflow horizontalOverflow() const { return m_HorizontalOverflow; }
    void set_horizontalOverflow(HorizontalOverflow value) { ChangeLayout(m_HorizontalOverflow, value); }
    VerticalOverflow verticalOverflow() const { return m_VerticalOverflow; }
    void set_verticalOverflow(VerticalOverflow value) { ChangeLayout(m_VerticalOverflow, value); }

    /// The width without wrapping, and the height of all lines at the rectangle's present width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    /// Truncated lines included.
    int lineCount() const;

    Ref<Texture> mainTexture() const override;
    /// The text's settings, for its own rectangle or for one of that size with the same pivot.
    TextSettings GetSettings() const;
    TextSettings GetSettings(Vector2 extents) const;
    /// Up to date at any time, and valid until the text changes.
    HOST_ONLY const TextLayout& layout() const;
    HOST_ONLY void SetHighlights(const std::vector<TextHighlight>& highlights);

protected:
    explicit TextGraphic(Markup markup) : m_Markup(markup) {}

    virtual Ref<TextSprites> InlineSprites() const { return nullptr; }
    /// From OnPopulateMesh: makes that page the texture, and adds the highlights to the finished mesh.
    void FinishMesh(MeshBuilder& mesh, const Ref<GlyphPage>& page);

    template <class T> void ChangeLook(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }
    template <class T> void ChangeLayout(T& field, const T& value) {
        if (field == value) return;
        ChangeLook(field, value);
        SetLayoutDirty();
    }

    STORED SCRIPT_NAME("text") std::string m_Text;
    STORED SCRIPT_NAME("font") Ref<Font> m_Font;
    STORED SCRIPT_NAME("fontSize") int m_FontSize = 14;
    STORED SCRIPT_NAME("fontStyle") FontStyle m_FontStyle = FontStyle::Normal;
    STORED SCRIPT_NAME("lineSpacing") float m_LineSpacing = 1;
    STORED SCRIPT_NAME("richText") bool m_RichText = true;
    STORED SCRIPT_NAME("alignment") Alignment m_Alignment = Alignment::UpperLeft;
    STORED SCRIPT_NAME("alignByGeometry") bool m_AlignByGeometry = false;
    STORED SCRIPT_NAME("horizontalOverflow") HorizontalOverflow m_HorizontalOverflow = HorizontalOverflow::Wrap;
    STORED SCRIPT_NAME("verticalOverflow") VerticalOverflow m_VerticalOverflow = VerticalOverflow::Truncate;

private:
    Markup m_Markup;
    Ref<GlyphPage> m_Page;
    std::vector<TextHighlight> m_Highlights;
    mutable TextLayoutCache m_Layout;
    mutable TextLayoutCache m_UnwrappedLayout;
};

} // namespace Engine
