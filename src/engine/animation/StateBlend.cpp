/*
 * Keeps a short stack of cross-fading layers in a fixed array, where each newer layer covers the
 * older ones by its opacity and removes them once it is opaque.
 */
#include "engine/animation/StateBlend.h"

namespace Engine {

void StateBlend::Enter(int state, double progress, float fadeDuration) {
    if (!(fadeDuration > 0)) m_Count = 0;
    if (m_Count == kMostLayers) DropOldest(1);
    m_Layers[m_Count++] = {state, progress, 0, fadeDuration};
}

void StateBlend::AdvanceFades(float seconds) {
    for (size_t layer = m_Count - 1; layer > 0; --layer) {
        m_Layers[layer].fadeElapsed += std::abs(seconds);
        if (Opacity(layer) >= 1) return DropOldest(layer);
    }
}

float StateBlend::Weight(size_t layer) const {
    float weight = Opacity(layer);
    // Opacities of 1, 0.5 and 0.25 from the bottom up give weights of 0.375, 0.375 and 0.25.
    for (size_t above = layer + 1; above < m_Count; ++above) weight *= 1 - Opacity(above);
    return weight;
}

float StateBlend::Opacity(size_t layer) const {
    return layer == 0 ? 1 : std::min(m_Layers[layer].fadeElapsed / m_Layers[layer].fadeDuration, 1.0f);
}

void StateBlend::DropOldest(size_t count) {
    std::shift_left(m_Layers.begin(), m_Layers.end(), static_cast<std::ptrdiff_t>(count));
    m_Count -= count;
}

} // namespace Engine
