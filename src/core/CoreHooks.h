#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

/// The few calls from the core services into later folders. Each of those sets its hook while the library loads; a
/// program without that folder does without the call.
struct HOST_ONLY CoreHooks {
    /// Hands a handled exception to the crash-report service.
    static inline void (*reportException)(const std::string& name, const std::string& message,
                                          const std::string& stackTrace) = nullptr;
    /// Drives the frame-rate watchdog, at the end of each timer pass.
    static inline void (*afterTimerPass)(float deltaTime) = nullptr;
    static inline Ref<Engine::Camera> (*mainCamera)() = nullptr;
    static inline Ref<Engine::Camera> (*guiCamera)() = nullptr;
    /// Applies again the sorting orders, then the sprite-mask orders, of a subtree, inactive objects included.
    static inline void (*updateSortingOrders)(Engine::SceneObject& root) = nullptr;
};
