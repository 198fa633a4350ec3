#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"

/// What screens need in order to fit narrow displays and displays with a notch.
class UIAdpat {
public:
    /// The size, in units, that screens are designed for.
    HOST_ONLY static constexpr Engine::Vector2 kLayoutSize = {1280, 720};
    HOST_ONLY static constexpr float kLayoutAspect = 1.7777778f;

    /// Kept for the scripts.
    static inline Engine::Vector3 AnchorMin;
    static inline Engine::Vector3 AnchorMax;
    /// How far the corners of the safe area lie from those of the layout, in its units.
    static inline Engine::Vector2 offsetMin;
    static inline Engine::Vector2 offsetMax;
    /// In screen pixels, as the device reported them.
    static inline float safeInsetLeft = 0;
    static inline float safeInsetRight = 0;

    /// The factor that makes a full-width design fit: below 1 on a narrow screen. Fixed by its first reading.
    PROPERTY static float AdpTargetScale();
    /// Whether the screen is narrow. Fixed by its first reading.
    PROPERTY static bool IsCanAdpScale();
};

/// Keeps a close button at its designed size on a screen that was shrunk to fit.
class XCloseButtonAdapt : public Engine::Behaviour {
private:
    void OnStart() override;
};
