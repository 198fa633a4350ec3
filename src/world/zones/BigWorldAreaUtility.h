#pragma once

#include "engine/base/List.h"
#include "engine/base/Vector3.h"

namespace BigWorld {

/// Selects the live entities inside a skill's area, and remembers the last query for EntityTargetDraw.
///
/// Each query takes the caster's position and heading, fills `entityIds` in the order of creation and gives their
/// number. Angles are degrees of yaw. An entity counts with its `volumeRadius`; the caster is not left out.
class BigWorldAreaUtility : public Engine::Counted {
public:
    enum class AreaType { Rect, Circle, Fan };

    /// An entity must be less than this far above or below the caster.
    static float correctionErrorY;
    /// Limits for the distance from the caster to an entity's surface; a negative maximum is none.
    static float minDistance, maxDistance;

    /// A rectangle that starts at the caster and reaches `rectHeight` ahead.
    static int GetAreaRectEntitys(float posx, float posy, float posz, float angle, float rectWidth, float rectHeight,
                                  float rectOffsetAngle);
    static int GetAreaCircleEntitys(float posx, float posy, float posz, float angle, float circleRadius,
                                    float circleOffsetDis, float circleOffsetAngle);
    static int GetAreaFanEntitys(float posx, float posy, float posz, float angle, float fanRadius, float fanAngle,
                                 float fanOffsetAngle);

    /// One list, which every query overwrites.
    static Ref<Engine::List<int>> entityIds();
    static void set_entityIds(const Ref<Engine::List<int>>& ids);

    static AreaType areaType;
    /// The caster's position, or a circle's centre.
    static Engine::Vector3 targetPoint;
    /// Includes the offset angle, except after a fan.
    static float targetAngle();
    static float rectWidth();
    static float rectHeight();
    static float rectOffsetAngle();
    static float circleRadius();
    static float circleOffsetDis();
    static float circleOffsetAngle();
    static float fanRadius();
    static float fanAngle();
    static float fanOffsetAngle();

private:
    template <class Shape> static int Select(Engine::Vector3 origin, Shape contains);
    static bool DistanceValidate(Engine::Vector3 origin, Engine::Vector3 position, float radius);
};

} // namespace BigWorld
