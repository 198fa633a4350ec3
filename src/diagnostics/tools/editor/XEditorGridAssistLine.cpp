/*
 * Draws a square patch of lines that fade towards its edges, as vertex pairs in the object's local
 * space. Two fades combine: AlphaOf gives each line the alpha of its midpoint by its place in the
 * patch, and the vertex colours take that line from clear to its midpoint and back. The size is
 * checked before the batch is opened, so a refused size leaves no pushed matrix behind.
 */
#include "diagnostics/tools/editor/XEditorGridAssistLine.h"

#include "diagnostics/tools/editor/XEditorGroundGrid.h"
#include "engine/base/Error.h"
#include "engine/base/Math.h"
#include "engine/render/LineBatch.h"

using namespace Engine;

// The peak is about a half, not 1. For size 10, index 2 gives 0.2, index 5 gives 0.5 and index 8
// gives 0.2 again; index 0 gives 0, so the first line is invisible.
float XEditorGridAssistLine::AlphaOf(int index, int size) {
    const int half = size / 2;
    return index <= half ? Math::InverseLerp(0, float(size), float(index))
                         : Math::InverseLerp(float(size), 0, float(index));
}

void XEditorGridAssistLine::OnAfterCamera() {
    // Four vertices for each row and for each column.
    if (size > LineBatch::kMostVertices / 8) Fail("an assist patch of size {} is more than a line batch holds", size);
    if (!lineMaterial) lineMaterial = XEditorGroundGrid::CreateLineMaterial();
    LineBatch::SetPass(lineMaterial, 0);
    LineBatch::PushMatrix();
    LineBatch::MultMatrix(transform()->localToWorldMatrix());
    LineBatch::Begin();
    const Color clear(color.r, color.g, color.b, 0);
    const float half = float(size / 2);
    const float end = float(size);
    // Each line fades in from one edge to the middle and out again to the other edge.
    const auto line = [&](Vector3 from, Vector3 middle, Vector3 to, float alpha) {
        const Color bright(color.r, color.g, color.b, alpha);
        LineBatch::SetColor(clear);
        LineBatch::AddVertex(from);
        LineBatch::SetColor(bright);
        LineBatch::AddVertex(middle);
        // Added twice because each segment takes its own two vertices: the middle ends the first
        // segment and begins the second.
        LineBatch::AddVertex(middle);
        LineBatch::SetColor(clear);
        LineBatch::AddVertex(to);
    };
    // Rows run along x at a fixed z and the columns below along z at a fixed x. With a size of 0
    // or less neither loop runs.
    for (int i = 0; i < size; ++i) {
        const float z = float(i);
        line({0, 0, z}, {half, 0, z}, {end, 0, z}, AlphaOf(i, size));
    }
    for (int j = 0; j < size; ++j) {
        const float x = float(j);
        line({x, 0, 0}, {x, 0, half}, {x, 0, end}, AlphaOf(j, size));
    }
    LineBatch::End();
    LineBatch::PopMatrix();
}
