/*
 * Connects a text component's fields to its layout and its glyph page. Layouts are requested
 * through caches that compare their inputs, so a getter is right even before the next mesh
 * rebuild. The unwrapped width has a cache of its own, so that asking for it does not evict the
 * layout used for drawing.
 */
#include "engine/ui/text/TextGraphic.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextQuads.h"

namespace Engine {

float TextGraphic::preferredWidth() const {
    return m_UnwrappedLayout.GetUnwrapped(m_Text, GetSettings(), m_Markup, InlineSprites()).size().x;
}

float TextGraphic::preferredHeight() const {
    return layout().size().y;
}

int TextGraphic::lineCount() const {
    return static_cast<int>(layout().lines().size());
}

// There is no texture until a first mesh has been finished.
Ref<Texture> TextGraphic::mainTexture() const {
    return m_Page ? m_Page->texture() : nullptr;
}

TextSettings TextGraphic::GetSettings() const {
    // A text that has never been active has not given its transform a rectangle yet.
    transform()->AddRect();
    const Ref<Canvas> owner = canvas();
    return {.font = m_Font,
            .fontSize = m_FontSize,
            .fontStyle = m_FontStyle,
            .color = m_Color,
            .lineSpacing = m_LineSpacing,
            .richText = m_RichText,
            .alignment = m_Alignment,
            .alignByGeometry = m_AlignByGeometry,
            .horizontalOverflow = m_HorizontalOverflow,
            .verticalOverflow = m_VerticalOverflow,
            .rect = GetPixelAdjustedRect(),
            .scaleFactor = owner ? owner->textPixelsPerUnit() : 1};
}

TextSettings TextGraphic::GetSettings(Vector2 extents) const {
    TextSettings settings = GetSettings();
    // Places the pivot at the origin: extents of (100, 50) with a pivot of (0.5, 0.5) start at
    // (-50, -25).
    settings.rect = {-Vector2::Scale(extents, transform()->pivot()), extents};
    return settings;
}

const TextLayout& TextGraphic::layout() const {
    return m_Layout.Get(m_Text, GetSettings(), m_Markup, InlineSprites());
}

void TextGraphic::SetHighlights(const std::vector<TextHighlight>& highlights) {
    ChangeLook(m_Highlights, highlights);
}

// Highlights are made from the same page as the glyphs, so the mesh needs just one texture. The
// page must not be null when there are any.
void TextGraphic::FinishMesh(MeshBuilder& mesh, const Ref<GlyphPage>& page) {
    m_Page = page;
    for (const TextHighlight& highlight : m_Highlights)
        AddIfRoom(mesh, SolidQuad(highlight.rect, *page, highlight.color));
}

} // namespace Engine
