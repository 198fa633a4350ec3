/*
 * Turns an ImageShape into quads or triangle fans in a MeshBuilder, one entry point for each kind
 * of image. Sliced and tiled images cut each axis into strips by itself, then cross columns with
 * rows, so both share the same grid step. Filled images are worked out in a unit square, and one
 * point of that square gives both position and texture coordinate, so a partial fill uncovers the
 * sprite instead of squeezing it. Nothing is kept between calls; vertices are appended to what the
 * mesh already holds.
 */
#include "engine/ui/graphics/ImageMesh.h"

namespace Engine::ImageMesh {
namespace {

/// A stretch of one axis, and the stretch of the texture that it shows.
struct Strip {
    float from, to;
    float uvFrom, uvTo;
    bool isBorder;
};

/// The near border, the middle and the far border.
std::array<Strip, 3> Slice(const ImageShape& shape, int axis) {
    // Borders are fitted first so that the middle strip cannot get a negative length. A rectangle
    // from 0 to 100 with borders 10 and 20 gives 0 to 10, 10 to 80 and 80 to 100.
    const Vector4 border = FitBorder(shape.border, shape.rect);
    const float min = shape.rect.min()[axis];
    const float max = shape.rect.max()[axis];
    const float innerMin = min + border[axis];
    const float innerMax = max - border[axis + 2];
    return {{{min, innerMin, shape.outerUv[axis], shape.innerUv[axis], true},
             {innerMin, innerMax, shape.innerUv[axis], shape.innerUv[axis + 2], false},
             {innerMax, max, shape.innerUv[axis + 2], shape.outerUv[axis + 2], true}}};
}

// Keeps the border strips, unless they are empty, and repeats the middle one. A middle of 250 with
// tiles of 100 gives three strips, the last 50 long and showing half of the middle's texture
// range. `tileSize` must be above zero.
std::vector<Strip> Tile(const std::array<Strip, 3>& slices, float tileSize) {
    const auto& [nearBorder, middle, farBorder] = slices;
    std::vector<Strip> strips;
    if (nearBorder.to > nearBorder.from) strips.push_back(nearBorder);
    // The small allowance keeps a rounding error from adding a sliver: 2.00001 tiles count as 2.
    const int count = Math::CeilToInt((middle.to - middle.from) / tileSize - 1e-4f);
    for (int i = 0; i < count; ++i) {
        const float from = middle.from + tileSize * float(i);
        const float to = std::min(from + tileSize, middle.to);
        strips.push_back(
            {from, to, middle.uvFrom, Math::Lerp(middle.uvFrom, middle.uvTo, (to - from) / tileSize), false});
    }
    if (farBorder.to > farBorder.from) strips.push_back(farBorder);
    return strips;
}

// Without `fillCenter`, a quad is left out when neither its column nor its row is a border.
void AddGrid(MeshBuilder& mesh, const ImageShape& shape, std::span<const Strip> columns, std::span<const Strip> rows) {
    for (const Strip& x : columns)
        for (const Strip& y : rows)
            if (shape.fillCenter || x.isBorder || y.isBorder)
                mesh.AddQuad({x.from, y.from}, {x.to, y.to}, shape.color, {x.uvFrom, y.uvFrom}, {x.uvTo, y.uvTo});
}

// Fills are worked out in the unit square, which these two map to the image.

Vector2 PositionAt(const ImageShape& shape, Vector2 unit) {
    return shape.rect.min() + Vector2::Scale(shape.rect.size(), unit);
}

Vector2 UvAt(const ImageShape& shape, Vector2 unit) {
    const Vector4& uv = shape.outerUv;
    return {Math::LerpUnclamped(uv.x, uv.z, unit.x), Math::LerpUnclamped(uv.y, uv.w, unit.y)};
}

void AddPart(MeshBuilder& mesh, const ImageShape& shape, Vector2 min, Vector2 max) {
    mesh.AddQuad(PositionAt(shape, min), PositionAt(shape, max), shape.color, UvAt(shape, min), UvAt(shape, max));
}

/// The whole of a radial fill. Angles are quarter turns, clockwise from straight up.
struct Sweep {
    Vector2 centre;
    int firstQuarter;
    int quarters;
};

// `origin & 3` keeps the table index in range. For a full circle the origins run anticlockwise
// from the bottom while angles run clockwise from the top, hence the subtraction: origin 0 starts
// at quarter 2, origin 1 at 1, origin 3 at 3.
Sweep SweepOf(FillMethod method, int origin) {
    static constexpr Sweep kCorners[] = {{{0, 0}, 0, 1}, {{0, 1}, 1, 1}, {{1, 1}, 2, 1}, {{1, 0}, 3, 1}};
    static constexpr Sweep kEdges[] = {{{0.5f, 0}, 3, 2}, {{0, 0.5f}, 0, 2}, {{0.5f, 1}, 1, 2}, {{1, 0.5f}, 2, 2}};
    if (method == FillMethod::Radial90) return kCorners[origin & 3];
    if (method == FillMethod::Radial180) return kEdges[origin & 3];
    return {{0.5f, 0.5f}, (2 - (origin & 3)) & 3, 4};
}

/// Where the ray at that angle leaves the square. Each quadrant counts as a square, so its corner lies at half a
/// quarter.
Vector2 RimPoint(Vector2 centre, float quarters) {
    const float radians = quarters * Math::kPi / 2;
    Vector2 direction(std::sin(radians), std::cos(radians));
    // Dividing by the longer component puts the point on the edge of a square of half-width 1.
    // Each axis is then scaled by the room on that side of the centre: from (0.5, 0), half a
    // quarter gives (1, 1).
    direction /= std::max(std::abs(direction.x), std::abs(direction.y));
    for (const int axis : {0, 1}) direction[axis] *= direction[axis] > 0 ? 1 - centre[axis] : centre[axis];
    return centre + direction;
}

// Builds a fan around the centre. An anticlockwise fill keeps the end of the sweep fixed and moves
// its start, so the triangles wind clockwise either way. `amount` is expected between 0 and 1, as
// AddFilled ensures.
void AddRadial(MeshBuilder& mesh, const ImageShape& shape, const Sweep& sweep, bool clockwise, float amount) {
    const float length = float(sweep.quarters) * amount;
    const float from = float(sweep.firstQuarter) + (clockwise ? 0 : float(sweep.quarters) - length);
    const float to = from + length;
    const auto add = [&](Vector2 unit) {
        mesh.AddVertex(Vector3(PositionAt(shape, unit)), shape.color, UvAt(shape, unit));
    };

    const int centre = mesh.vertexCount();
    add(sweep.centre);
    add(RimPoint(sweep.centre, from));
    for (float angle = from; angle < to;) {
        // Goes to the next multiple of half a quarter, or to the end. Stopping there puts a vertex
        // on every corner passed, which a longer triangle would cut off. From 2 to 3.2 the stops
        // are 2.5, 3 and 3.2.
        angle = std::min(std::floor(angle * 2 + 1) / 2, to);
        add(RimPoint(sweep.centre, angle));
        mesh.AddTriangle(centre, mesh.vertexCount() - 2, mesh.vertexCount() - 1);
    }
}

} // namespace

// Borders of 30 and 50 in a width of 40 become 15 and 25. The sum is taken before either changes,
// so both shrink by the same factor, and a sum of zero is never divided by.
Vector4 FitBorder(Vector4 border, const Rect& rect) {
    for (const int axis : {0, 1}) {
        const float both = border[axis] + border[axis + 2];
        if (both <= rect.size()[axis] || both <= 0) continue;
        border[axis] *= rect.size()[axis] / both;
        border[axis + 2] *= rect.size()[axis] / both;
    }
    return border;
}

void AddSimple(MeshBuilder& mesh, const ImageShape& shape) {
    AddPart(mesh, shape, Vector2::zero(), Vector2::one());
}

void AddSliced(MeshBuilder& mesh, const ImageShape& shape) {
    AddGrid(mesh, shape, Slice(shape, 0), Slice(shape, 1));
}

void AddTiled(MeshBuilder& mesh, const ImageShape& shape, Vector2 tileSize) {
    // Written as a negation so that NaN is replaced too. The result is above zero, which the
    // divisions by tile size need.
    for (const int axis : {0, 1})
        if (!(tileSize[axis] > 0)) tileSize[axis] = std::max(shape.rect.size()[axis], 1.0f);
    // An upper bound: the tiles that fit plus two borders, with four vertices to a quad. Both axes
    // grow together, which keeps the tile's proportions. Tiles of 5 in a square of 1000 grow three
    // times, to about 9.8.
    const auto strips = [&](int axis) { return std::ceil(shape.rect.size()[axis] / tileSize[axis]) + 2; };
    while (strips(0) * strips(1) * 4 > MeshBuilder::kMaxVertices) tileSize *= 1.25f;
    AddGrid(mesh, shape, Tile(Slice(shape, 0), tileSize.x), Tile(Slice(shape, 1), tileSize.y));
}

void AddFilled(MeshBuilder& mesh, const ImageShape& shape, FillMethod method, int origin, bool clockwise,
               float amount) {
    // Also stops NaN.
    if (!(amount > 0)) return;
    if (amount >= 1) return AddSimple(mesh, shape);
    if (method != FillMethod::Horizontal && method != FillMethod::Vertical)
        return AddRadial(mesh, shape, SweepOf(method, origin), clockwise, amount);

    // Origin 1 fills from the far side, so 0.25 covers 0.75 to 1; other values fill from the near
    // side.
    const int axis = method == FillMethod::Horizontal ? 0 : 1;
    Vector2 min = Vector2::zero();
    Vector2 max = Vector2::one();
    if (origin == 1)
        min[axis] = 1 - amount;
    else
        max[axis] = amount;
    AddPart(mesh, shape, min, max);
}

} // namespace Engine::ImageMesh
