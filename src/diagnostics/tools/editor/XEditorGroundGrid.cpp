/*
 * Draws a grid centred on the object's origin, then the two axes over it, in one line batch and in
 * local space. CreateLineMaterial supplies the material when none is set, and is shared with the
 * assist patches. Colour is batch state: each SetColor holds for the vertices added after it, so
 * the order of the calls decides which lines are coloured.
 */
#include "diagnostics/tools/editor/XEditorGroundGrid.h"

#include "engine/base/Error.h"
#include "engine/render/LineBatch.h"

using namespace Engine;

namespace {

constexpr int kSourceAlpha = 5;
constexpr int kOneMinusSourceAlpha = 10;
constexpr int kCullOff = 0;

} // namespace

// Makes a new material at each call; the callers here keep the result in their lineMaterial, so
// each makes one only once.
Ref<Material> XEditorGroundGrid::CreateLineMaterial() {
    const Ref<Material> material = New<Material>(Shader::Find("Engine/PlainColor"));
    material->SetInt("_SrcBlend", kSourceAlpha);
    material->SetInt("_DstBlend", kOneMinusSourceAlpha);
    material->SetInt("_Cull", kCullOff);
    // Without depth writes the lines do not hide what is drawn after them.
    material->SetInt("_ZWrite", 0);
    return material;
}

void XEditorGroundGrid::OnAfterCamera() {
    // Two vertices for each line each way and for each axis.
    if (size > LineBatch::kMostVertices / 4 - 1)
        Fail("a ground grid of {} lines each way is more than a line batch holds", size);
    if (!lineMaterial) lineMaterial = CreateLineMaterial();
    LineBatch::SetPass(lineMaterial, 0);
    LineBatch::PushMatrix();
    LineBatch::MultMatrix(transform()->localToWorldMatrix());
    LineBatch::Begin();
    LineBatch::SetColor(color);
    // Integer division keeps the lines on whole units: size 5 gives a half of 2 and rows at -2 to
    // 2, and size 10 starts at -5 with row 5 on the x axis.
    const float half = float(size / 2);
    for (int i = 0; i < size; ++i) {
        LineBatch::AddVertex({-half, 0, float(i) - half});
        LineBatch::AddVertex({half, 0, float(i) - half});
    }
    for (int j = 0; j < size; ++j) {
        LineBatch::AddVertex({float(j) - half, 0, -half});
        LineBatch::AddVertex({float(j) - half, 0, half});
    }
    // The axes come last, over the grid lines that share their place, and do not use the grid's
    // colour or alpha.
    LineBatch::SetColor(Color::red());
    LineBatch::AddVertex({-half, 0, 0});
    LineBatch::AddVertex({half, 0, 0});
    LineBatch::SetColor(Color::blue());
    LineBatch::AddVertex({0, 0, -half});
    LineBatch::AddVertex({0, 0, half});
    LineBatch::End();
    LineBatch::PopMatrix();
}
