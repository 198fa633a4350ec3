#pragma once

#include "engine/base/Markers.h"
#include "engine/ui/text/GlyphBitmap.h"

#include <memory>
#include <string>
#include <unordered_map>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Engine {

/// The width of a glyph and of its ink, in ems from the pen position.
struct HOST_ONLY GlyphMetrics {
    float advance = 0;
    float inkLeft = 0;
    float inkRight = 0;
};

/// The outlines of one TrueType or OpenType font. Measures are unhinted and in ems, so that a text is laid out alike
/// on every screen.
class HOST_ONLY FontFace {
public:
    /// Bold is made by thickening the outline by this many ems.
    static constexpr float kBoldGrowth = 0.035f;

    /// Both fail when the data is not a scalable font.
    static std::unique_ptr<FontFace> FromBytes(std::string bytes);
    static std::unique_ptr<FontFace> FromFile(const std::string& path);
    ~FontFace();

    /// Both are positive.
    float ascent() const;
    float descent() const;

    bool Has(char32_t character) const;
    /// Whether it maps the character to a glyph with an outline; some fonts map a few to empty ones.
    bool Inks(char32_t character);
    /// A character that the font lacks is measured and drawn as the font's missing-glyph box.
    const GlyphMetrics& Measure(char32_t character);
    GlyphBitmap Rasterize(char32_t character, int pixelsPerEm, bool bold, bool hinted);

private:
    FontFace();
    void RequireScalable(int openError, const std::string& what) const;

    /// FreeType reads from this for as long as the face is open.
    std::string m_Bytes;
    FT_LibraryRec_* m_Library = nullptr;
    FT_FaceRec_* m_Face = nullptr;
    std::unordered_map<char32_t, GlyphMetrics> m_Metrics;
};

} // namespace Engine
