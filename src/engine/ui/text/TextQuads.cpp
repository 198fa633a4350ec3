/*
 * Builds the four-cornered quads for glyphs, solid areas and pictures, all from one rectangle
 * function that fixes the corner order, and adds them to a mesh while it has room.
 */
#include "engine/ui/text/TextQuads.h"

#include "engine/ui/text/GlyphAtlas.h"

namespace Engine {
namespace {

// Sideways shift per unit of height above the baseline: a corner 10 units up moves 2.1 to the
// right, and one below the baseline moves left.
constexpr float kItalicSlant = 0.21f;

} // namespace

TextQuad RectQuad(const Rect& area, const Rect& uv, Color32 color) {
    TextQuad quad;
    const auto place = [color](Vertex& vertex, float x, float y, float u, float v) {
        vertex.position = {x, y, 0};
        vertex.color = color;
        vertex.uv0 = {u, v};
    };
    place(quad[0], area.xMin(), area.yMax(), uv.xMin(), uv.yMax());
    place(quad[1], area.xMax(), area.yMax(), uv.xMax(), uv.yMax());
    place(quad[2], area.xMax(), area.yMin(), uv.xMax(), uv.yMin());
    place(quad[3], area.xMin(), area.yMin(), uv.xMin(), uv.yMin());
    return quad;
}

TextQuad SolidQuad(const Rect& area, const GlyphPage& page, Color32 color) {
    // The texture area has no size, so all four corners read the same point of the page.
    return RectQuad(area, {page.solidUv(), Vector2::zero()}, color);
}

TextQuad GlyphQuad(const GlyphPicture& picture, Vector2 pen, float em, bool italic, Color32 color) {
    TextQuad quad = RectQuad({pen + picture.bounds.position() * em, picture.bounds.size() * em}, picture.uv, color);
    if (italic) {
        for (Vertex& vertex : quad) vertex.position.x += (vertex.position.y - pen.y) * kItalicSlant;
    }
    return quad;
}

Color ColorOf(const TextStyle& style, Color textColor) {
    // The alphas multiply: 0.5 in the tag and 0.5 in the text give 0.25.
    return style.color ? style.color->ToColor() * Color::white().WithAlpha(textColor.a) : textColor;
}

void AddIfRoom(MeshBuilder& mesh, const TextQuad& quad) {
    if (mesh.vertexCount() + static_cast<int>(quad.size()) <= MeshBuilder::kMaxVertices) mesh.AddQuad(quad);
}

} // namespace Engine
