#pragma once

#include "engine/base/Markers.h"

#include <array>
#include <span>

namespace Engine {

/// The state that an animator is in, on top of those that it is still fading out of. A plain value, so a copy is a
/// snapshot of the playback position.
class HOST_ONLY StateBlend {
public:
    struct Layer {
        int state = 0;
        /// In lengths of the state's clip; keeps counting past 1.
        double progress = 0;
        /// Seconds.
        float fadeElapsed = 0;
        float fadeDuration = 0;
    };

    /// Makes a state the current one. A fade that is interrupted goes on underneath, so that the pose does not jump.
    void Enter(int state, double progress, float fadeDuration);
    /// Drops the layers that have become fully covered.
    void AdvanceFades(float seconds);

    /// Oldest first; the last is the current state. Never empty.
    std::span<Layer> layers() { return {m_Layers.data(), m_Count}; }
    std::span<const Layer> layers() const { return {m_Layers.data(), m_Count}; }
    const Layer& current() const { return m_Layers[m_Count - 1]; }
    bool isFading() const { return m_Count > 1; }
    /// The weights of all layers add up to 1.
    float Weight(size_t layer) const;

private:
    static constexpr size_t kMostLayers = 4;

    float Opacity(size_t layer) const;
    void DropOldest(size_t count);

    // The count first, so that a blend of one state is read from its first 32 bytes.
    size_t m_Count = 1;
    std::array<Layer, kMostLayers> m_Layers;
};

} // namespace Engine
