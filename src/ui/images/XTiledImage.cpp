/*
 * Builds the mesh of a sprite repeated in a grid and keeps the rectangle as large as the grid. The
 * setters store the tile counts, tile size and overlap, and CalculateRect derives the rectangle
 * from the counts and TileSize. GenerateTiledSprite works the other way round: it divides the
 * pixel-adjusted rectangle, less the fitted border, by the tile size to find how many columns and
 * rows to emit. When those would exceed the vertex limit, FitTileGrid picks a smaller grid and the
 * tiles are stretched to cover the same area.
 */
#include "ui/images/XTiledImage.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "ui/UIExtension.h"
#include "ui/images/XProgressImage.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace XGUI {
namespace {

constexpr Vector2 kSizeWithoutSprite = {100, 100};
/// Quads in one mesh, and the frame's four corners.
constexpr int kMaxQuads = MeshBuilder::kMaxVertices / 4;
constexpr int kCorners = 4;

/// One column or row of tiles, cut where it passes the far edge.
struct Span {
    float from, to;
    /// The share of the tile's texture that shows, 1 for a whole tile.
    float shown;
};

// With tiles of 40 from 0 and an end at 100, index 2 would cover 80 to 120. It is cut to 80 to 100
// and shows 0.5 of its texture, so the picture is cropped, not squeezed.
Span SpanAt(float start, float tile, int index, float end) {
    const float from = start + tile * float(index), to = from + tile;
    if (to <= end) return {from, to, 1};
    return {from, end, (end - from) / (to - from)};
}

/// Rounded down and kept within the bounds, in double precision so that no huge count overflows; not a number
/// gives `low`.
int FloorWithin(double value, int low, int high) {
    if (!(value > low)) return low;
    // The limit is applied before the cast, since casting a double beyond the range of int is
    // undefined.
    return int(std::min(std::floor(value), double(std::max(low, high))));
}

} // namespace

// Solves for the two counts from their ratio and the quad budget. A filled, unframed 400 by 100
// has the ratio 4 and gives 63 rows and 254 columns, 16002 quads out of 16250.
TileGrid FitTileGrid(double columns, double rows, bool framed, bool frameOnly) {
    // Each count is at least 1, and raising one to 1 takes its room from the other.
    if (frameOnly) {
        // The edges take (columns + rows) x 2 quads, the corners four more.
        const int budget = (kMaxQuads - kCorners) / 2;
        // For 10000 by 10000 the share is 0.5 of 8123, which gives 4061 each way: 16244 edge quads
        // and 4 corners.
        const double share = columns / (columns + rows);
        const int fittedRows = FloorWithin(budget * (1 - share), 1, budget - 1);
        return {FloorWithin(budget * share, 1, budget - fittedRows), fittedRows};
    }
    const int frame = framed ? 2 : 0;
    const double ratio = (columns + frame) / (rows + frame);
    // The upper bound leaves room for at least one column. An unframed 100000 by 1 comes out below
    // one row, is raised to 1, and the columns are then capped at 16250.
    const int fittedRows = FloorWithin(std::sqrt(kMaxQuads / ratio) - frame, 1, kMaxQuads / (1 + frame) - frame);
    return {FloorWithin(std::sqrt(kMaxQuads * ratio) - frame, 1, kMaxQuads / (fittedRows + frame) - frame), fittedRows};
}

void XTiledImage::OnCreate() {
    XImage::OnCreate();
    set_type(ImageType::Tiled);
    CalculateRect();
}

void XTiledImage::set_AdjustOffset(Vector2 offset) {
    m_adjustOffset = offset;
    CalculateRect();
    SetVerticesDirty();
}

Vector2 XTiledImage::OverrideSpriteSize() {
    if (m_overrideSpriteSize == Vector2::zero() && shownSprite()) m_overrideSpriteSize = shownSprite()->rect().size();
    return m_overrideSpriteSize;
}

void XTiledImage::set_OverrideSpriteSize(Vector2 size) {
    m_overrideSpriteSize = size;
    CalculateRect();
    SetVerticesDirty();
}

void XTiledImage::set_Column(float count) {
    m_column = TileCount(count, kBadColumn);
    CalculateRect();
}

void XTiledImage::set_Row(float count) {
    m_row = TileCount(count, kBadRow);
    CalculateRect();
}

float XTiledImage::TileCount(float count, Report report) {
    const float kept = Math::ClampFinite(count, 0, kMaxQuads, 1);
    // Not a number compares unequal to the 1 that replaces it, so it is reported too. The
    // comparison comes first, so that a good count does not use up the single report.
    if (kept != count && ReportOnce(report))
        Log::Warning("The tiled image \"{0}\" takes {1} of 0..{2} tiles {3}, not {4}", name(), kept, kMaxQuads,
                     report == kBadRow ? "across" : "up", count);
    return kept;
}

// Unlike OverrideSpriteSize(), this leaves the stored size alone, so while that is (0, 0) the size
// follows the sprite.
Vector2 XTiledImage::TileSize() const {
    if (m_overrideSpriteSize != Vector2::zero()) return m_overrideSpriteSize;
    const Ref<Sprite> sprite = shownSprite();
    return sprite ? sprite->rect().size() : kSizeWithoutSprite;
}

void XTiledImage::CalculateRect() {
    if (!visible()) return;
    const Vector2 tile = TileSize();
    // Tiles of 64 by 32 with Row 3 and Column 2 give a rectangle of 192 by 64.
    UIExtension::SetSize(transform(), tile.x * m_row, tile.y * m_column);
}

Vector4 XTiledImage::GetAdjustedBorders(Vector4 border, const Rect& adjustedRect) const {
    return AdjustBorders(border, adjustedRect, transform()->rect().size());
}

void XTiledImage::OnPopulateMesh(MeshBuilder& mesh) {
    // The image's own tiles would only be thrown away.
    if (visible() && type() == ImageType::Tiled) return GenerateTiledSprite(mesh);
    XImage::OnPopulateMesh(mesh);
}

void XTiledImage::GenerateTiledSprite(MeshBuilder& mesh) {
    const Ref<Sprite> sprite = shownSprite();
    const Vector4 outer = sprite ? sprite->outerUV() : Vector4();
    const Vector4 inner = sprite ? sprite->innerUV() : Vector4();
    const Vector4 border = sprite ? sprite->border() : Vector4();
    // This call stores the sprite's size when none is set, so from the first mesh on the tile size
    // is fixed.
    const Vector2 tileSprite = sprite ? OverrideSpriteSize() : kSizeWithoutSprite;
    const Vector2 uvMin(inner.x, inner.y), uvMax(inner.z, inner.w);

    const Rect r = GetPixelAdjustedRect();
    const float unitsPerPixel = 1 / pixelsPerUnit();
    const Vector4 fitted = GetAdjustedBorders(border * unitsPerPixel, r);
    const float xMin = fitted.x, xMax = r.width - fitted.z, yMin = fitted.y, yMax = r.height - fitted.w;
    const float width = xMax - xMin, height = yMax - yMin;
    // The raw pixel border comes off before the division.
    float tileW = (tileSprite.x - border.x - border.z) * unitsPerPixel;
    // Written as a negation so that not a number is caught along with zero and negative sizes. One
    // tile then spans the whole middle.
    if (!(tileW > 0)) tileW = width;
    float tileH = (tileSprite.y - border.y - border.w) * unitsPerPixel;
    if (!(tileH > 0)) tileH = height;

    mesh.Clear();
    const Color32 tint = color();
    const Vector2 origin = r.position();
    // Positions below are measured from the rectangle's bottom left corner; the origin is added
    // here.
    const auto add = [&](Vector2 min, Vector2 max, Vector2 uv0, Vector2 uv1) {
        XProgressImage::AddQuad(mesh, origin + min, origin + max, tint, uv0, uv1);
    };
    // An empty middle: nothing but the corners can show.
    if (!(tileW > 0)) tileW = 1;
    // With no extent to divide, a size of 1 merely keeps the divisions below from dividing by
    // zero.
    if (!(tileH > 0)) tileH = 1;

    const bool framed = sprite && hasBorder();
    // A whole texture that wraps needs no tiles: one quad with enlarged texture coordinates
    // repeats it. A packed sprite cannot do this, as its neighbours in the atlas would show.
    const bool repeats = !sprite || (!framed && !sprite->packed() && sprite->texture() &&
                                     sprite->texture()->wrapMode() == TextureWrapMode::Repeat);
    if (repeats) {
        if (!fillCenter()) return;
        // A width of 300 with tiles of 100 gives a scale of 3, so coordinates 0 to 1 become 0 to
        // 3.
        const Vector2 scale(width / tileW, height / tileH);
        return add({xMin, yMin}, {xMax, yMax}, Vector2::Scale(uvMin, scale), Vector2::Scale(uvMax, scale));
    }

    int columns = 0, rows = 0;
    if (fillCenter() || framed) {
        const double wanted = std::ceil(width / tileW), wantedRows = std::ceil(height / tileH);
        const bool frameOnly = !fillCenter();
        // The frame adds a row or column on each side, corners included: 10 by 5 tiles take 12 x 7
        // = 84 quads, or (10 + 5 + 2) x 2 = 34 without the centre. Doubles keep huge counts from
        // overflowing.
        const double quads = frameOnly ? (wanted + wantedRows + 2) * 2
                                       : (framed ? (wanted + 2) * (wantedRows + 2) : wanted * wantedRows);
        if (quads * 4 > MeshBuilder::kMaxVertices) {
            if (ReportOnce(kTileLimit))
                Log::Error(
                    "Tile limit exceeded on image \"{0}\". Larger tiles are used. An unpacked, borderless, repeating "
                    "sprite has no limit.",
                    name());
            const TileGrid grid = FitTileGrid(wanted, wantedRows, framed, frameOnly);
            columns = grid.columns;
            rows = grid.rows;
            // The grown tiles divide the middle exactly.
            tileW = width / float(columns);
            tileH = height / float(rows);
        } else {
            columns = FloorWithin(wanted, 0, kMaxQuads);
            rows = FloorWithin(wantedRows, 0, kMaxQuads);
        }
    }

    if (fillCenter()) {
        // From the top row down, so that where rows overlap the lower one is drawn over the one
        // above.
        for (int j = rows - 1; j >= 0; --j) {
            const Span row = SpanAt(yMin, tileH, j, yMax);
            const float vTop = uvMin.y + (uvMax.y - uvMin.y) * row.shown;
            // With three rows and an offset of 5, the top row stays, the middle one rises by 5 and
            // the bottom one by 10.
            const float dy = m_adjustOffset.y * float(rows - 1 - j);
            for (int i = 0; i < columns; ++i) {
                const Span column = SpanAt(xMin, tileW, i, xMax);
                const float uRight = uvMin.x + (uvMax.x - uvMin.x) * column.shown;
                const float dx = m_adjustOffset.x * float(i);
                add({column.from - dx, row.from + dy}, {column.to - dx, row.to + dy}, uvMin, {uRight, vTop});
            }
        }
    }
    if (!framed) return;

    // The edges repeat and are cut like the tiles beside them, but AdjustOffset does not move
    // them. Across the border the texture runs from the outer to the inner coordinates.
    for (int j = 0; j < rows; ++j) {
        const Span row = SpanAt(yMin, tileH, j, yMax);
        const float vEdge = uvMin.y + (uvMax.y - uvMin.y) * row.shown;
        add({0, row.from}, {xMin, row.to}, {outer.x, uvMin.y}, {uvMin.x, vEdge});
        add({xMax, row.from}, {r.width, row.to}, {uvMax.x, uvMin.y}, {outer.z, vEdge});
    }
    for (int i = 0; i < columns; ++i) {
        const Span column = SpanAt(xMin, tileW, i, xMax);
        const float uEdge = uvMin.x + (uvMax.x - uvMin.x) * column.shown;
        add({column.from, 0}, {column.to, yMin}, {uvMin.x, outer.y}, {uEdge, uvMin.y});
        add({column.from, yMax}, {column.to, r.height}, {uvMin.x, uvMax.y}, {uEdge, outer.w});
    }
    // The corners are drawn once each and do not repeat.
    add({0, 0}, {xMin, yMin}, {outer.x, outer.y}, {uvMin.x, uvMin.y});
    add({xMax, 0}, {r.width, yMin}, {uvMax.x, outer.y}, {outer.z, uvMin.y});
    add({0, yMax}, {xMin, r.height}, {outer.x, uvMax.y}, {uvMin.x, outer.w});
    add({xMax, yMax}, {r.width, r.height}, {uvMax.x, uvMax.y}, {outer.z, outer.w});
}

} // namespace XGUI
