/*
 * Measures and draws characters, choosing a face for each: the font's own, then the fallback or
 * the built-in one. Measure() and Draw() both choose through FaceFor(), so a glyph is drawn from
 * the face that gave its metrics. The built-in font and the fallback face are shared by all fonts
 * and loaded on first use. Drawn glyphs are gathered in one atlas for each form, coverage or
 * distance.
 */
#include "engine/ui/text/Font.h"

#include "engine/content/AssetKind.h"
#include "engine/scene/Frame.h"
#include "engine/ui/text/LineBreaking.h"

namespace Engine {
namespace {

constexpr int kSpacesPerTab = 4;
constexpr char32_t kIdeographicSpace = 0x3000;

EngineStatic<Ref<Font>> s_Builtin;
EngineStatic<std::unique_ptr<FontFace>> s_Fallback;

FontFace& FallbackFace() {
    std::unique_ptr<FontFace>& face = *s_Fallback;
    if (!face) face = FontFace::FromFile(Font::FallbackPath());
    return *face;
}

void LoadFont(AssetLoad& load) {
    load.Add(New<Font>(FontFace::FromBytes(std::string(load.bytes()))));
}

// The initialiser registers the loader during static initialisation, without a call from
// elsewhere.
const bool kRegistered =
    AssetKinds::Register({.name = "font", .extensions = {".ttf", ".otf", ".ttc"}, .load = LoadFont});

/// Control characters, zero-width spaces and joiners, direction marks and variation selectors.
bool TakesNoRoom(char32_t c) {
    return c < U' ' || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF;
}

} // namespace

Font::Font(std::unique_ptr<FontFace> face) : m_Face(std::move(face)) {}

Ref<Font> Font::builtin() {
    Ref<Font>& font = *s_Builtin;
    if (!font) {
        font = New<Font>(FontFace::FromFile(BuiltinPath()));
        font->set_name("Default");
    }
    return font;
}

std::string Font::BuiltinPath() {
    return RUDAR_BUILTIN_FONT;
}

std::string Font::FallbackPath() {
    return RUDAR_FALLBACK_FONT;
}

bool Font::NeedsFallback(char32_t character) {
    // Asks the built-in font first, so the fallback face is loaded only once a character is
    // missing there. The answer does not depend on which font is asking.
    return HasInk(character) && !builtin()->m_Face->Inks(character) && FallbackFace().Inks(character);
}

bool Font::HasInk(char32_t character) {
    return !TakesNoRoom(character) && !IsBreakingSpace(character) && character != kNoBreakSpace;
}

FontFace& Font::FaceFor(char32_t character) {
    // Has() is enough for spaces and characters without room, which have nothing to draw; the
    // others have to pass Inks().
    if (HasInk(character) ? m_Face->Inks(character) : m_Face->Has(character)) return *m_Face;
    // A character that none of the faces can ink ends up with the built-in face.
    return NeedsFallback(character) ? FallbackFace() : *builtin()->m_Face;
}

GlyphMetrics Font::Measure(char32_t character, bool bold) {
    // Has to come before the test for characters without room, which a tab would pass as a control
    // character. A space of 0.25 makes a tab of 1, and bold growth counts once for each of the
    // four spaces.
    if (character == U'\t') return {.advance = kSpacesPerTab * Measure(U' ', bold).advance};
    if (character == kIdeographicSpace) return {.advance = 1};
    if (TakesNoRoom(character)) return {};
    // Measured as a plain space, so both are equally wide even if the face has no glyph for this
    // one.
    if (character == kNoBreakSpace) character = U' ';

    GlyphMetrics metrics = FaceFor(character).Measure(character);
    if (bold) {
        // The advance grows along with the ink, so the thicker glyph does not run into the next
        // one.
        metrics.advance += FontFace::kBoldGrowth;
        metrics.inkRight += FontFace::kBoldGrowth;
    }
    return metrics;
}

Ref<GlyphPage> Font::Gather(GlyphForm form, std::span<const GlyphKey> glyphs) {
    GlyphAtlas& atlas = form == GlyphForm::Coverage ? m_Coverage : m_Distance;
    return atlas.Gather(glyphs, [this, form](const GlyphKey& glyph) { return Draw(form, glyph); });
}

GlyphBitmap Font::Draw(GlyphForm form, const GlyphKey& glyph) {
    const bool isCoverage = form == GlyphForm::Coverage;
    GlyphBitmap bitmap = FaceFor(glyph.character).Rasterize(glyph.character, glyph.pixelsPerEm, glyph.bold, isCoverage);
    // The distance form is derived from the rasterized bitmap, while the coverage form uses that
    // bitmap as it is.
    return isCoverage ? bitmap : MakeDistanceField(bitmap, kDistanceSpread);
}

} // namespace Engine
