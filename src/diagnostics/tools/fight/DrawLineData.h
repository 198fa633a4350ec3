#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

/// The kinds of fight outline. Only the sector, the circle and the rectangle are drawn.
enum class FtDrawType {
    DrawSector = 0,
    DrawCircle = 1,
    DrawRectangle = 2,
    DrawRectangle2D = 3,
    DrawSectorSolid = 4,
    DrawCircleSolid = 5,
    DrawRectangleSolid = 6,
    DrawRectangleSolid2D = 7,
};

/// One outline of a skill's target area, as it was when the skill was shown: it does not follow its entity.
struct DrawLineData {
    /// Carries the line renderer, and is named after the kind of shape.
    Ref<Engine::SceneObject> linObj;
    Ref<Engine::Transform> target;
    /// The entity's directions when the shape was made.
    Engine::Vector3 forward;
    Engine::Vector3 right;
    /// The anchor, in world space.
    Engine::Vector3 center;
    FtDrawType drawType = FtDrawType::DrawSector;
    /// A sector's opening, in degrees.
    float angle = 30;
    float radius = 10;
    /// A rectangle's sides.
    float length = 10;
    float width = 10;
    /// Not read by the drawing.
    float distance = 10;
    /// Game seconds.
    float startTime = 0;
    /// A circle's offset from its anchor, and the offset's angle; a sector's offset angle, which does not turn it.
    float offSetDis = 0;
    float offAngle = 0;
};
