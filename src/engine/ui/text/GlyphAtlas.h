#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/ui/text/GlyphBitmap.h"

#include <functional>
#include <map>
#include <span>

namespace Engine {

class Texture2D;

/// Coverage is drawn for one size and suits any interface shader. A distance field serves all sizes and can be
/// outlined, but needs the mesh-text shader.
enum class GlyphForm { Coverage, Distance };

/// The size at which distance fields are made, and how many of those pixels they reach beyond a glyph's edge.
constexpr int kDistancePixelsPerEm = 44;
constexpr int kDistanceSpread = 7;

struct HOST_ONLY GlyphKey {
    char32_t character = 0;
    int pixelsPerEm = 0;
    bool bold = false;

    auto operator<=>(const GlyphKey&) const = default;
};

struct HOST_ONLY GlyphPicture {
    /// In ems from the pen position, y up.
    Rect bounds;
    Rect uv;
};

/// A white texture with glyphs in its alpha channel. Pictures are only ever added, so a mesh stays right for as long
/// as it holds its page. The page is transparent at (0, 0) and opaque at `solidUv`.
class HOST_ONLY GlyphPage : public Counted {
public:
    explicit GlyphPage(int size);
    ~GlyphPage() override;

    int size() const { return m_Size; }
    const Ref<Texture2D>& texture() const { return m_Texture; }
    Vector2 solidUv() const;

    /// Null when the glyph is not on this page.
    const GlyphPicture* Find(const GlyphKey& key) const;
    /// False when there is no room.
    bool Add(const GlyphKey& key, const GlyphBitmap& bitmap);

private:
    /// A row that takes pictures of about one height, from left to right.
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    Shelf* FindShelf(int width, int height);
    void Paint(int x, int y, const GlyphBitmap& bitmap);

    int m_Size;
    Ref<Texture2D> m_Texture;
    std::vector<Shelf> m_Shelves;
    int m_UsedHeight = 0;
    std::map<GlyphKey, GlyphPicture> m_Pictures;
};

/// The glyph pictures of one font in one form. When its page is full it begins another and leaves the old one to the
/// texts that still show it, so running out of room never forces a rebuild.
class HOST_ONLY GlyphAtlas {
public:
    using Painter = std::function<GlyphBitmap(const GlyphKey&)>;

    /// One page with all of `glyphs`, or with as many as the largest page holds.
    Ref<GlyphPage> Gather(std::span<const GlyphKey> glyphs, const Painter& paint);

private:
    bool AddMissing(std::span<const GlyphKey> glyphs, const Painter& paint);

    Ref<GlyphPage> m_Page;
};

} // namespace Engine
