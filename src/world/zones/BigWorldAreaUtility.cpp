/*
 * Finds entities whose bodies touch a rectangle, circle or fan around a caster. Each query first
 * stores its shape in the shared last-query state, then hands Select a test that takes an entity's
 * position and radius. Select walks the entity table, adds the height and distance limits common
 * to the three shapes, and refills the shared id list. The getters read that state back, so their
 * values hold only until the next query.
 */
#include "world/zones/BigWorldAreaUtility.h"

#include "engine/base/Quaternion.h"
#include "engine/base/Rect.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"
#include "world/GMEntityManager.h"

namespace BigWorld {

using namespace Engine;

namespace {

constexpr float kHeightTolerance = 5;
constexpr float kNoLimit = -1;

struct LastQuery {
    Ref<List<int>> entityIds = New<List<int>>();
    float targetAngle = 0;
    float rectWidth = 0, rectHeight = 0, rectOffsetAngle = 0;
    float circleRadius = 0, circleOffsetDis = 0, circleOffsetAngle = 0;
    float fanRadius = 0, fanAngle = 0, fanOffsetAngle = 0;
};

GameStatic<LastQuery> s_Last;

// Returns the public settings to their starting values at shutdown, so that limits set by one game
// do not carry into the next.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    BigWorldAreaUtility::correctionErrorY = kHeightTolerance;
    BigWorldAreaUtility::minDistance = 0;
    BigWorldAreaUtility::maxDistance = kNoLimit;
    BigWorldAreaUtility::areaType = BigWorldAreaUtility::AreaType::Rect;
    BigWorldAreaUtility::targetPoint = Vector3::zero();
});

void Remember(BigWorldAreaUtility::AreaType type, Vector3 point, float angle) {
    BigWorldAreaUtility::areaType = type;
    BigWorldAreaUtility::targetPoint = point;
    s_Last->targetAngle = angle;
}

} // namespace

float BigWorldAreaUtility::correctionErrorY = kHeightTolerance;
float BigWorldAreaUtility::minDistance = 0;
float BigWorldAreaUtility::maxDistance = kNoLimit;
BigWorldAreaUtility::AreaType BigWorldAreaUtility::areaType = AreaType::Rect;
Vector3 BigWorldAreaUtility::targetPoint;

template <class Shape> int BigWorldAreaUtility::Select(Vector3 origin, Shape contains) {
    List<int>& ids = *s_Last->entityIds;
    ids.Clear();
    const GMEntityManager::EntityTable& entities = *GMEntityManager::entityMap();
    for (int index = 0; index < entities.Count(); ++index) {
        const Ref<GMEntity> entity = entities.GetValue(index);
        if (!entity->transform()) continue;
        const Vector3 position = entity->transform()->localPosition();
        // A negative radius counts as a point; otherwise it would shrink the area.
        const float radius = std::max(entity->volumeRadius(), 0.0f);
        const bool isLevel = std::abs(origin.y - position.y) < correctionErrorY;
        if (isLevel && contains(position, radius) && DistanceValidate(origin, position, radius))
            ids.Add(entity->entityId());
    }
    return ids.Count();
}

bool BigWorldAreaUtility::DistanceValidate(Vector3 origin, Vector3 position, float radius) {
    const float toSurface = Vector3::Distance(origin, position) - radius;
    return toSurface < 0 || (toSurface >= minDistance && (maxDistance < 0 || toSurface <= maxDistance));
}

int BigWorldAreaUtility::GetAreaRectEntitys(float posx, float posy, float posz, float angle, float rectWidth,
                                            float rectHeight, float rectOffsetAngle) {
    const Vector3 origin(posx, posy, posz);
    const float yaw = angle + rectOffsetAngle;
    Remember(AreaType::Rect, origin, yaw);
    s_Last->rectWidth = rectWidth;
    s_Last->rectHeight = rectHeight;
    s_Last->rectOffsetAngle = rectOffsetAngle;

    // Turning by the opposite yaw lays the rectangle along +z with the caster at zero, so a plain
    // axis-aligned test is enough.
    const Quaternion toArea = Quaternion::Euler(0, -yaw, 0);
    return Select(origin, [&](Vector3 position, float radius) {
        // The sides grow by the body's radius: width 4, height 10 and radius 1 give x from -3 to 3
        // and z from -1 to 11.
        const float reach = rectWidth / 2 + radius;
        return Rect::MinMax(-reach, -radius, reach, rectHeight + radius).Contains((toArea * (position - origin)).xz());
    });
}

int BigWorldAreaUtility::GetAreaCircleEntitys(float posx, float posy, float posz, float angle, float circleRadius,
                                              float circleOffsetDis, float circleOffsetAngle) {
    const Vector3 origin(posx, posy, posz);
    const float yaw = angle + circleOffsetAngle;
    const Vector3 centre = origin + Quaternion::Euler(0, yaw, 0) * Vector3::forward() * circleOffsetDis;
    Remember(AreaType::Circle, centre, yaw);
    s_Last->circleRadius = circleRadius;
    s_Last->circleOffsetDis = circleOffsetDis;
    s_Last->circleOffsetAngle = circleOffsetAngle;

    // The circle is measured from its moved centre, but Select still gets the caster's position,
    // so the height and distance limits stay relative to the caster.
    return Select(origin, [&](Vector3 position, float radius) {
        return Vector3::Distance(centre, position) - radius <= circleRadius;
    });
}

int BigWorldAreaUtility::GetAreaFanEntitys(float posx, float posy, float posz, float angle, float fanRadius,
                                           float fanAngle, float fanOffsetAngle) {
    const Vector3 origin(posx, posy, posz);
    // Stores the angle without the offset, unlike the other two shapes; Drawfan adds the offset
    // itself, so the two must change together.
    Remember(AreaType::Fan, origin, angle);
    s_Last->fanRadius = fanRadius;
    s_Last->fanAngle = fanAngle;
    s_Last->fanOffsetAngle = fanOffsetAngle;

    const Quaternion facing = Quaternion::Euler(0, angle + fanOffsetAngle, 0);
    const Vector3 tip = origin + facing * Vector3::forward() * fanRadius;
    return Select(origin, [&](Vector3 position, float radius) {
        const float toSurface = Vector3::Distance(origin, position) - radius;
        // A large body counts as soon as its side that faces the fan's tip is within the opening.
        const Vector3 side = position + (tip - position).normalized() * radius;
        // With a fan radius of 10 facing +z, a body of radius 1 at x 5, z 5 has its centre at 45
        // degrees but this point at about 37, so it passes an 80 degree fan.
        const Vector3 local = Quaternion::Inverse(facing) * (side - origin);
        const float bearing = std::atan2(local.x, local.z) * Math::kRadToDeg;
        return toSurface <= 0 || (std::abs(bearing) <= fanAngle / 2 && toSurface <= fanRadius);
    });
}

Ref<List<int>> BigWorldAreaUtility::entityIds() {
    return s_Last->entityIds;
}

// The given list is kept, not copied, and the next query clears and refills it. Null becomes a new
// list because Select dereferences it without a check.
void BigWorldAreaUtility::set_entityIds(const Ref<List<int>>& ids) {
    s_Last->entityIds = ids ? ids : New<List<int>>();
}

float BigWorldAreaUtility::targetAngle() {
    return s_Last->targetAngle;
}

float BigWorldAreaUtility::rectWidth() {
    return s_Last->rectWidth;
}

float BigWorldAreaUtility::rectHeight() {
    return s_Last->rectHeight;
}

float BigWorldAreaUtility::rectOffsetAngle() {
    return s_Last->rectOffsetAngle;
}

float BigWorldAreaUtility::circleRadius() {
    return s_Last->circleRadius;
}

float BigWorldAreaUtility::circleOffsetDis() {
    return s_Last->circleOffsetDis;
}

float BigWorldAreaUtility::circleOffsetAngle() {
    return s_Last->circleOffsetAngle;
}

float BigWorldAreaUtility::fanRadius() {
    return s_Last->fanRadius;
}

float BigWorldAreaUtility::fanAngle() {
    return s_Last->fanAngle;
}

float BigWorldAreaUtility::fanOffsetAngle() {
    return s_Last->fanOffsetAngle;
}

} // namespace BigWorld
