/*
 * Turns the scaling settings into a single factor; each setter stores its value and refits the
 * canvas at once.
 */
#include "engine/ui/canvas/CanvasScaler.h"

#include "engine/ui/canvas/Canvas.h"

namespace Engine {
namespace {

constexpr float kSmallestFactor = 0.01f;

} // namespace

void CanvasScaler::set_scaleMode(CanvasScaleMode mode) {
    m_ScaleMode = mode;
    Apply();
}

void CanvasScaler::set_scaleFactor(float factor) {
    m_ScaleFactor = factor;
    Apply();
}

void CanvasScaler::set_referenceResolution(Vector2 size) {
    m_ReferenceResolution = size;
    Apply();
}

void CanvasScaler::set_matchWidthOrHeight(float match) {
    m_MatchWidthOrHeight = match;
    Apply();
}

float CanvasScaler::FactorFor(Vector2 screenSize) const {
    float factor = m_ScaleFactor;
    if (m_ScaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        const float match = Math::Clamp01(m_MatchWidthOrHeight);
        // A 1920 x 1440 screen against 1280 x 720 has ratios 1.5 and 2, so a match of 0.5 gives
        // about 1.73.
        factor = std::pow(screenSize.x / m_ReferenceResolution.x, 1 - match) *
                 std::pow(screenSize.y / m_ReferenceResolution.y, match);
    }
    // A reference side of 0 can give infinity or NaN, hence the fallback to 1.
    return std::isfinite(factor) ? std::max(factor, kSmallestFactor) : 1;
}

void CanvasScaler::Apply() {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

} // namespace Engine
