#pragma once

// The quads that both kinds of text are made of.

#include "engine/ui/graphics/MeshBuilder.h"
#include "engine/ui/text/TextMarkup.h"

#include <array>

namespace Engine {

class GlyphPage;
struct GlyphPicture;

/// Top-left, top-right, bottom-right, bottom-left.
using TextQuad = std::array<Vertex, 4>;

TextQuad RectQuad(const Rect& area, const Rect& uv, Color32 color);
TextQuad SolidQuad(const Rect& area, const GlyphPage& page, Color32 color);
/// `em` is the font size in local units.
TextQuad GlyphQuad(const GlyphPicture& picture, Vector2 pen, float em, bool italic, Color32 color);

/// A colour tag replaces the text's colour but still fades with it.
Color ColorOf(const TextStyle& style, Color textColor);
/// An over-long text loses its end instead of failing.
void AddIfRoom(MeshBuilder& mesh, const TextQuad& quad);

} // namespace Engine
