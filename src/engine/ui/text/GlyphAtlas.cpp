/*
 * Packs glyph pictures into square textures and hands out a page that holds all glyphs of a
 * request. `Gather` keeps filling the current page and replaces it when a glyph does not fit;
 * within a page, pictures stand side by side on shelves of equal height. A picture's place never
 * changes once it is added, so rectangles taken from a page stay valid.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

constexpr int kFirstPageSize = 1024;
constexpr int kLaterPageSize = 2048;
constexpr int kLargestPageSize = 4096;
/// Clear pixels around each picture. They belong to its quad, so that filtering fades the edge out.
constexpr int kMargin = 1;
constexpr int kShelfHeightStep = 4;
constexpr int kSolidSize = 4;

} // namespace

GlyphPage::GlyphPage(int size) : m_Size(size), m_Texture(New<Texture2D>(size, size, TextureFormat::Alpha8)) {
    m_Texture->set_name("Glyphs");
    m_Texture->set_wrapMode(TextureWrapMode::Clamp);
    // The first picture lands in the corner, where its margin keeps (0, 0) clear.
    Add({.pixelsPerEm = 1}, {kSolidSize, kSolidSize, 0, 0, std::vector<std::uint8_t>(kSolidSize * kSolidSize, 255)});
}

GlyphPage::~GlyphPage() = default;

Vector2 GlyphPage::solidUv() const {
    // The middle of the solid square, on a page of 1024: (1 + 2) / 1024. Filtering there blends
    // only opaque pixels.
    const float centre = (kMargin + kSolidSize / 2.0f) / m_Size;
    return {centre, centre};
}

const GlyphPicture* GlyphPage::Find(const GlyphKey& key) const {
    const auto found = m_Pictures.find(key);
    return found == m_Pictures.end() ? nullptr : &found->second;
}

bool GlyphPage::Add(const GlyphKey& key, const GlyphBitmap& bitmap) {
    const int width = bitmap.width + 2 * kMargin;
    const int height = bitmap.height + 2 * kMargin;
    Shelf* const shelf = FindShelf(width, height);
    if (!shelf) return false;

    const int x = std::exchange(shelf->usedWidth, shelf->usedWidth + width);
    Paint(x + kMargin, shelf->y + kMargin, bitmap);
    const auto area = [width, height](int left, int bottom, float unit) {
        return Rect(left / unit, bottom / unit, width / unit, height / unit);
    };
    // The quad includes the margin. With top 10, height 13 and 32 pixels per em, its bottom is (10
    // - 13 - 1) / 32 = -0.125 em. An empty bitmap is recorded too, so a space is not painted
    // again.
    m_Pictures[key] = {.bounds = area(bitmap.left - kMargin, bitmap.top - bitmap.height - kMargin, key.pixelsPerEm),
                       .uv = area(x, shelf->y, m_Size)};
    return true;
}

GlyphPage::Shelf* GlyphPage::FindShelf(int width, int height) {
    // Rounds up to a multiple of 4, so heights 13 to 16 share shelves.
    const int shelfHeight = (height + kShelfHeightStep - 1) / kShelfHeightStep * kShelfHeightStep;
    for (Shelf& shelf : m_Shelves) {
        if (shelf.height == shelfHeight && shelf.usedWidth + width <= m_Size) return &shelf;
    }
    if (width > m_Size || m_UsedHeight + shelfHeight > m_Size) return nullptr;
    m_Shelves.push_back({m_UsedHeight, shelfHeight, 0});
    m_UsedHeight += shelfHeight;
    // Valid only until the next shelf is added, which may move the vector's contents.
    return &m_Shelves.back();
}

void GlyphPage::Paint(int x, int y, const GlyphBitmap& bitmap) {
    const std::span<std::uint8_t> pixels = m_Texture->pixelData();
    for (int row = 0; row < bitmap.height; ++row) {
        // Bitmaps start with the top row, the texture with the bottom one.
        const int fromBottom = y + bitmap.height - 1 - row;
        std::copy_n(bitmap.pixels.data() + row * bitmap.width, bitmap.width, pixels.data() + fromBottom * m_Size + x);
    }
    m_Texture->Apply();
}

Ref<GlyphPage> GlyphAtlas::Gather(std::span<const GlyphKey> glyphs, const Painter& paint) {
    if (!m_Page) m_Page = New<GlyphPage>(kFirstPageSize);
    // `AddMissing` runs before the size is tested, so the last page of 4096 is filled as well. A
    // new page starts without the old glyphs, and those requested are painted again.
    for (int size = kLaterPageSize; !AddMissing(glyphs, paint) && size <= kLargestPageSize; size *= 2) {
        m_Page = New<GlyphPage>(size);
    }
    return m_Page;
}

bool GlyphAtlas::AddMissing(std::span<const GlyphKey> glyphs, const Painter& paint) {
    for (const GlyphKey& glyph : glyphs) {
        if (!m_Page->Find(glyph) && !m_Page->Add(glyph, paint(glyph))) return false;
    }
    return true;
}

} // namespace Engine
