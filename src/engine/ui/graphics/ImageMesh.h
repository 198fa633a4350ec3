#pragma once

// The geometry of the kinds of image, on plain values.

#include "engine/ui/graphics/MeshBuilder.h"

namespace Engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// What an image is drawn from. Texture rectangles are (uMin, vMin, uMax, vMax).
struct HOST_ONLY ImageShape {
    Rect rect;
    Color32 color;
    Vector4 outerUv = {0, 0, 1, 1};
    /// Inside the border.
    Vector4 innerUv = {0, 0, 1, 1};
    /// Left, bottom, right and top, in local units.
    Vector4 border;
    bool fillCenter = true;
};

namespace ImageMesh {

/// Shrinks opposite borders in proportion where the rectangle is too small for both.
Vector4 FitBorder(Vector4 border, const Rect& rect);

void AddSimple(MeshBuilder& mesh, const ImageShape& shape);
/// Nine quads, by column from the left and in each column from the bottom.
void AddSliced(MeshBuilder& mesh, const ImageShape& shape);
/// Repeats the middle and the edges from the bottom left. Tiles grow when there would be too many for one mesh.
void AddTiled(MeshBuilder& mesh, const ImageShape& shape, Vector2 tileSize);
/// See Image::fillOrigin for `origin`.
void AddFilled(MeshBuilder& mesh, const ImageShape& shape, FillMethod method, int origin, bool clockwise, float amount);

} // namespace ImageMesh
} // namespace Engine
