/*
 * Works out the points of the three outlines and hands them to the line renderer on the shape's
 * own object. A draw method fetches the renderer, sets its point count and then fills each index,
 * so drawing again replaces the previous points completely. Centre and directions come ready in
 * the data, and nothing is kept here between calls.
 */
#include "diagnostics/tools/fight/DrawTool.h"

#include "engine/render/LineRenderer.h"

using namespace Engine;

namespace {

constexpr float kLineWidth = 0.1f;
// 100 steps of 3.6 degrees make 360, so the last of the 101 circle points falls on the first and
// closes the ring.
constexpr float kDegreesPerCircleStep = 3.6f;

// Turns about the vertical axis only, so a level direction stays level.
Vector3 Turned(const Vector3& direction, float degrees) {
    return Quaternion::Euler(0, degrees, 0) * direction;
}

} // namespace

Ref<LineRenderer> DrawTool::GetLineRenderer(const Ref<Transform>& t) {
    Ref<LineRenderer> line = t->GetComponent<LineRenderer>();
    if (!line) line = t->AddComponent<LineRenderer>();
    line->startWidth = kLineWidth;
    line->endWidth = kLineWidth;
    return line;
}

void DrawTool::DrawSector(const DrawLineData& data) {
    const Ref<LineRenderer> line = GetLineRenderer(data.target);
    line->set_positionCount(kSectorPoints);
    line->SetPosition(0, data.center);
    // The steps are a hundredth of the opening, but only 97 of them are taken from -angle / 2, so the arc ends at
    // 0.47 × angle.
    for (int i = 1; i < kSectorPoints - 1; ++i) {
        // With an opening of 30 the step is 0.3: point 1 lies at -15 degrees and point 98 at 14.1.
        const float degrees = data.angle / kSectorPoints * float(i - 1) - data.angle / 2;
        line->SetPosition(i, data.center + Turned(data.forward, degrees) * data.radius);
    }
    line->SetPosition(kSectorPoints - 1, data.center);
}

void DrawTool::DrawCircle(const DrawLineData& data) {
    const Ref<LineRenderer> line = GetLineRenderer(data.target);
    line->set_positionCount(kCirclePoints);
    for (int i = 0; i < kCirclePoints; ++i)
        line->SetPosition(i, data.center + Turned(data.forward, kDegreesPerCircleStep * float(i)) * data.radius);
}

void DrawTool::DrawRectangle(const DrawLineData& data) {
    const Ref<LineRenderer> line = GetLineRenderer(data.target);
    // Half the width goes to either side of the centre: a width of 10 reaches 5 left and 5 right.
    const Vector3 side = data.right * (data.width * 0.5f);
    const Vector3 ahead = data.forward * data.length;
    line->set_positionCount(kRectanglePoints);
    line->SetPosition(0, data.center - side);
    line->SetPosition(1, data.center - side + ahead);
    line->SetPosition(2, data.center + side + ahead);
    line->SetPosition(3, data.center + side);
    // Repeats the first corner to close the outline.
    line->SetPosition(4, data.center - side);
}
