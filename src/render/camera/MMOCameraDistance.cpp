// How far back the rig's camera stands.

#include "core/XBaseUtility.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "render/camera/MMOCamera.h"

using namespace Engine;

namespace {

constexpr int kProbeInterval = 5;
constexpr size_t kMostHits = 3;
/// An attack target within this distance needs no zooming out.
constexpr float kCloseCombat = 5;
/// Ends the name of an object that blocks the view wherever the camera would be.
constexpr std::string_view kBlockerMark = "_cameraHitSign";

bool Blocks(const RaycastHit& hit, const Vector3& cameraPoint, const std::string& ignoredTag) {
    const Ref<Collider>& collider = hit.collider;
    if (!collider || collider->isTrigger || collider->attachedRigidBody() || collider->CompareTag(ignoredTag))
        return false;
    if (XBaseUtility::EndsWithEx(collider->name(), kBlockerMark)) return hit.distance != 0;
    return collider->bounds().Contains(cameraPoint);
}

} // namespace

void MMOCamera::ChooseDistance() {
    if (WallCollisionEnable && Time::frameCount() % kProbeInterval != 0) return;
    m_IsZoomPending = false;
    m_TargetDist = WallCollisionEnable ? UnobstructedDistance() : RotateAngles.z;
    if (WallCollisionEnable) ProbeWalls();
}

float MMOCamera::UnobstructedDistance() {
    float distance = RotateAngles.z + ZoomAddValue;
    if (AutoOptimizeAttackTargetView && HasAttackTarget()) {
        const float apart = Vector3::Distance(Target->position(), AttackTarget->position());
        distance += std::max(apart - kCloseCombat, 0.0f) * AutoOptimizeZoomFactor;
    }
    if (!EnabledAngleZoom || RotateAngles.x > XAngleZoomValue) return distance;
    if (!m_XAngleZoomBeginValue) m_XAngleZoomBeginValue = distance;
    return *m_XAngleZoomBeginValue * Math::InverseLerp(0, XAngleZoomValue, RotateAngles.x);
}

void MMOCamera::ProbeWalls() {
    const Ray ray(m_Pivot->position(), -m_Pivot->forward());
    std::array<RaycastHit, kMostHits> slots;
    const int count = Physics::SphereCastInto(slots, ray, SphereCastRadius, m_TargetDist);
    // The flag stays, so that the camera leaves a wall at the wall's pace.
    if (count == 0) return;

    const Vector3 cameraPoint = ray.GetPoint(m_TargetDist);
    const RaycastHit* nearest = nullptr;
    for (const RaycastHit& hit : std::span(slots).first(size_t(count))) {
        if ((!nearest || hit.distance < nearest->distance) && Blocks(hit, cameraPoint, m_IgnoreTag)) nearest = &hit;
    }
    m_WallCollisionSmoothingFlag = nearest != nullptr;
    if (nearest) m_TargetDist = std::min(m_TargetDist, -m_Pivot->InverseTransformPoint(nearest->point).z);
}

void MMOCamera::DampDistance(float deltaTime) {
    float smoothTime = ZoomTime;
    float closest = ZoomRangeMin;
    if (m_WallCollisionSmoothingFlag) {
        smoothTime = m_CurrentDist > m_TargetDist ? WallCollisionTime : WallCollisionReturnTime;
        closest = std::numeric_limits<float>::lowest();
    }
    // An infinite range leaves a distance or a speed that cannot be damped from (either makes the sum NaN or infinite):
    // once the range is finite again, the camera starts from where it should be.
    if (!std::isfinite(m_CurrentDist + currentVelocity)) [[unlikely]] {
        m_CurrentDist = m_TargetDist;
        currentVelocity = 0;
    }
    const float damped =
        Math::SmoothDamp(m_CurrentDist, m_TargetDist, currentVelocity, smoothTime, Math::kInfinity, deltaTime);
    m_CurrentDist = Math::Clamp(damped, closest, ZoomRangeMax + std::max(ZoomAddValue, 0.0f));
    if (MoveCamera) m_CamTransform->set_localPosition({0, 0, -m_CurrentDist});
}
