/*
 * Switches a pair of gradient colours to grey and back, and blends them over a mesh by where each
 * vertex lies between its two extremes.
 */
#include "ui/images/GradientEffect.h"

#include "engine/base/Math.h"

using namespace Engine;

void GradientEffect::SetGray(bool res) {
    // Saved only while empty, so a repeated SetGray(true) cannot store grey as the colour to
    // return to.
    if (!_topCacheColor) _topCacheColor = _topColor;
    if (!_bottomCacheColor) _bottomCacheColor = _bottomColor;
    _topColor = res ? _garyTopColor : *_topCacheColor;
    _bottomColor = res ? _garyBottomColor : *_bottomCacheColor;
}

void GradientEffect::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive() || mesh.vertexCount() == 0) return;
    const auto towardsTop = [&](const Vertex& vertex) {
        return direction == Direction::Vertical ? vertex.position.y : -vertex.position.x;
    };
    const auto [first, last] = std::ranges::minmax(mesh.vertices(), {}, towardsTop);
    const float bottom = towardsTop(first);
    const float top = towardsTop(last);
    // With heights from 0 to 40, a vertex at 10 gets a quarter of the way from the bottom colour
    // to the top one.
    for (Vertex& vertex : mesh.vertices())
        vertex.color = Color::Lerp(_bottomColor, _topColor, Math::InverseLerp(bottom, top, towardsTop(vertex)));
}
