#pragma once

#include "diagnostics/tools/fight/DrawLineData.h"

namespace Engine {
class LineRenderer;
}

/// Turns fight outlines into the world-space points of a line renderer.
class DrawTool {
public:
    static constexpr int kSectorPoints = 100;
    static constexpr int kCirclePoints = 101;
    static constexpr int kRectanglePoints = 5;

    /// The centre, an arc of radius `radius` from -angle / 2 to 0.47 × angle about the shape's forward direction, and
    /// the centre again.
    static void DrawSector(const DrawLineData& data);
    /// A closed ring of radius `radius` around the centre, starting along the forward direction.
    static void DrawCircle(const DrawLineData& data);
    /// A rectangle `width` wide whose back edge is centred on the centre and which reaches `length` ahead.
    static void DrawRectangle(const DrawLineData& data);
    /// The line renderer on t's object, added when there is none, 0.1 wide at both ends.
    static Ref<Engine::LineRenderer> GetLineRenderer(const Ref<Engine::Transform>& t);
};
