#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

/// On the camera of a rig: reports when it dips under water, and tilts the rig away from the water line.
class CameraHitWater : public Engine::Behaviour {
public:
    Engine::Event<void(bool isUnderWater)> onChange;
    /// Keeps the camera above the water. Cleared at the start and on disabling, as is `isloading`.
    bool islimit = false;
    /// Leaves the pitch alone near the water line.
    bool isloading = false;
    /// The height above the water at which the camera has come up again.
    STORED float upWaterDis = 1;

    bool isUnderWater() const { return m_IsUnderWater; }

private:
    void OnStart() override { islimit = isloading = false; }
    void OnDisable() override { m_IsUnderWater = islimit = isloading = false; }
    void OnLateUpdate() override;

    void Tilt(float degrees);
    void Report(bool underWater);

    bool m_IsUnderWater = false;
};
