/*
 * Reads one font through FreeType and answers in two scales: metrics in ems, cached by character,
 * and pictures drawn afresh at a requested pixel size. Both factories pass through
 * `RequireScalable`, so the other methods can rely on an open face with a non-zero em. Each load
 * overwrites the face's glyph slot, so results are copied out of it before a method returns.
 */
#include "engine/ui/text/FontFace.h"

#include "engine/base/Error.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

namespace Engine {
namespace {

constexpr int kSubpixels = 64;
/// No honest glyph is larger; a damaged font could ask for gigabytes.
constexpr int kLargestGlyphInEms = 4;

// Must pass before rendering, which allocates the bitmap. Outline coordinates are in 1/64 pixel:
// at 32 pixels per em the limit is 4 * 32 * 64 = 8192, or 128 pixels.
bool IsOfSaneSize(const FT_Outline& outline, int pixelsPerEm) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    return std::max(box.xMax - box.xMin, box.yMax - box.yMin) <= kLargestGlyphInEms * pixelsPerEm * kSubpixels;
}

} // namespace

FontFace::FontFace() {
    if (FT_Init_FreeType(&m_Library) != 0) Fail("FreeType could not be started");
}

// Closing the library also closes the face opened from it, and does so while `m_Bytes` still
// exists.
FontFace::~FontFace() {
    FT_Done_FreeType(m_Library);
}

std::unique_ptr<FontFace> FontFace::FromBytes(std::string bytes) {
    std::unique_ptr<FontFace> face(new FontFace);
    face->m_Bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const FT_Byte*>(face->m_Bytes.data());
    const auto size = static_cast<FT_Long>(face->m_Bytes.size());
    face->RequireScalable(FT_New_Memory_Face(face->m_Library, data, size, 0, &face->m_Face), "The data");
    return face;
}

std::unique_ptr<FontFace> FontFace::FromFile(const std::string& path) {
    std::unique_ptr<FontFace> face(new FontFace);
    face->RequireScalable(FT_New_Face(face->m_Library, path.c_str(), 0, &face->m_Face), path);
    return face;
}

void FontFace::RequireScalable(int openError, const std::string& what) const {
    // The error is tested first because `m_Face` can be read only after a successful open. A zero
    // em would break the divisions in the measuring methods.
    if (openError != 0 || !FT_IS_SCALABLE(m_Face) || m_Face->units_per_EM == 0) {
        Fail("{} cannot be read as a TrueType or OpenType font", what);
    }
}

float FontFace::ascent() const {
    return static_cast<float>(std::abs(m_Face->ascender)) / m_Face->units_per_EM;
}

float FontFace::descent() const {
    return static_cast<float>(std::abs(m_Face->descender)) / m_Face->units_per_EM;
}

bool FontFace::Has(char32_t character) const {
    return FT_Get_Char_Index(m_Face, character) != 0;
}

bool FontFace::Inks(char32_t character) {
    // Without this test the missing-glyph box would count as ink.
    if (!Has(character)) return false;
    const GlyphMetrics& metrics = Measure(character);
    return metrics.inkRight > metrics.inkLeft;
}

const GlyphMetrics& FontFace::Measure(char32_t character) {
    const auto [entry, isNew] = m_Metrics.try_emplace(character);
    // A glyph that fails to load leaves zero metrics in the cache and is not tried again.
    if (isNew && FT_Load_Char(m_Face, character, FT_LOAD_NO_SCALE) == 0) {
        const FT_Glyph_Metrics& glyph = m_Face->glyph->metrics;
        const auto toEms = [this](FT_Pos units) { return static_cast<float>(units) / m_Face->units_per_EM; };
        entry->second = {toEms(glyph.horiAdvance), toEms(glyph.horiBearingX), toEms(glyph.horiBearingX + glyph.width)};
    }
    return entry->second;
}

GlyphBitmap FontFace::Rasterize(char32_t character, int pixelsPerEm, bool bold, bool hinted) {
    const FT_Int32 flags = FT_LOAD_NO_BITMAP | (hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING);
    if (FT_Set_Pixel_Sizes(m_Face, 0, pixelsPerEm) != 0 || FT_Load_Char(m_Face, character, flags) != 0) return {};

    const FT_GlyphSlot slot = m_Face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || !IsOfSaneSize(slot->outline, pixelsPerEm)) return {};
    if (bold) {
        // At 40 pixels per em this is 0.035 * 40 * 64 = 89.6, cut to 89: about 1.4 pixels in
        // width, and half as much in height.
        const auto growth = static_cast<FT_Pos>(kBoldGrowth * pixelsPerEm * kSubpixels);
        FT_Outline_EmboldenXY(&slot->outline, growth, growth / 2);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

    const FT_Bitmap& source = slot->bitmap;
    GlyphBitmap bitmap{
        static_cast<int>(source.width), static_cast<int>(source.rows), slot->bitmap_left, slot->bitmap_top, {}};
    bitmap.pixels.resize(source.width * source.rows);
    for (int row = 0; row < bitmap.height; ++row) {
        // Source rows are `pitch` bytes apart, which can exceed the width; the copy is packed
        // tightly.
        std::copy_n(source.buffer + row * source.pitch, bitmap.width, bitmap.pixels.data() + row * bitmap.width);
    }
    return bitmap;
}

} // namespace Engine
