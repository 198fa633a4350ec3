#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace Engine {

/// A typeface, loaded from a `.ttf`, `.otf` or `.ttc` file, with the pictures of its glyphs. Characters that it lacks
/// or leaves empty are taken from the built-in font, and those that the built-in font lacks or leaves empty from the
/// fallback font.
class Font : public Object {
public:
    HOST_ONLY explicit Font(std::unique_ptr<FontFace> face);

    /// The font of every text that has no other. It covers Latin and Chinese.
    static Ref<Font> builtin();
    HOST_ONLY static std::string BuiltinPath();
    HOST_ONLY static std::string FallbackPath();
    /// Whether the built-in font lacks or leaves empty a character with ink that the fallback font draws.
    HOST_ONLY static bool NeedsFallback(char32_t character);
    /// False for spaces and control characters.
    HOST_ONLY static bool HasInk(char32_t character);

    HOST_ONLY const FontFace& face() const { return *m_Face; }
    HOST_ONLY GlyphMetrics Measure(char32_t character, bool bold);
    /// A page that holds the pictures of all these glyphs.
    HOST_ONLY Ref<GlyphPage> Gather(GlyphForm form, std::span<const GlyphKey> glyphs);

private:
    FontFace& FaceFor(char32_t character);
    GlyphBitmap Draw(GlyphForm form, const GlyphKey& glyph);

    std::unique_ptr<FontFace> m_Face;
    GlyphAtlas m_Coverage;
    GlyphAtlas m_Distance;
};

} // namespace Engine
