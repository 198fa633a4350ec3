#pragma once

#include "engine/base/Markers.h"

namespace Engine {
class Transform;
struct Vector3;
} // namespace Engine

/// What the cameras ask of the world, which sets these hooks while the library loads. A program without the world has
/// no local player and no water to dive into.
struct HOST_ONLY RenderHooks {
    /// Whether the local entity exists, has its skin initialised, and has this transform.
    static inline bool (*isLocalPlayer)(const Engine::Transform& transform) = nullptr;
    /// Shows or hides all parts of the local entity's main avatar.
    static inline void (*showLocalPlayer)(bool visible) = nullptr;
    /// False away from water. `height` is negative below the surface.
    static inline bool (*heightAboveWater)(const Engine::Vector3& point, float& height) = nullptr;
};
