/*
 * Measures the camera's height above the water after each update, turns the rig's pitch near the
 * surface, and raises `onChange` when the camera goes under or comes up. Without a height there is
 * no tilt, and the camera counts as above water.
 */
#include "render/camera/CameraHitWater.h"

#include "core/XLogger.h"
#include "render/RenderHooks.h"
#include "render/camera/MMOCamera.h"

using namespace Engine;

namespace {

/// The band of heights above the water that the camera is pushed out of.
constexpr float kBandBottom = 1.4f;
constexpr float kBandCenter = 1.7f;
constexpr float kBandTop = 2;
constexpr float kUnderWaterHeight = 0.2f;
constexpr float kRaise = 10;
constexpr float kLower = -5;

} // namespace

void CameraHitWater::OnLateUpdate() {
    float height = 0;
    if (!RenderHooks::heightAboveWater || !RenderHooks::heightAboveWater(transform()->position(), height))
        return Report(false);

    // Under `islimit` any height below 2 raises the pitch and skips the report. Otherwise 1.5
    // raises it by 10 degrees and 1.8 lowers it by 5.
    if (islimit && height < kBandTop) return Tilt(kRaise);
    if (!isloading && height > kBandBottom && height < kBandTop) Tilt(height >= kBandCenter ? kLower : kRaise);
    // Between 0.2 and `upWaterDis` the last state holds, so small waves cause no flicker.
    if (height < kUnderWaterHeight)
        Report(true);
    else if (height >= upWaterDis)
        Report(false);
}

void CameraHitWater::Tilt(float degrees) {
    const Ref<MMOCamera> rig = GetComponentInParent<MMOCamera>();
    if (rig) rig->SetControllValuesImmediately(rig->RotateAngles.x + degrees, rig->RotateAngles.y, rig->RotateAngles.z);
}

void CameraHitWater::Report(bool underWater) {
    if (std::exchange(m_IsUnderWater, underWater) == underWater) return;
    try {
        onChange(underWater);
    } catch (const std::exception& failure) {
        XLogger::ERROR(failure.what());
    }
}
