#pragma once

#include "engine/base/Markers.h"
#include "engine/base/Ref.h"

#include <string>

namespace Engine {
class AudioMixerGroup;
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

    /// Starts the in-game debug console.
    static inline void (*startDebugConsole)() = nullptr;
    /// The mixer group of that name, which the sound folder looks up; none when it has no such group.
    static inline Ref<Engine::AudioMixerGroup> (*getMixerGroup)(const std::string& name) = nullptr;
};
