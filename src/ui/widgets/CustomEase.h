#pragma once

#include "engine/tween/Tween.h"

namespace XGUI {

/// The ease that the tween components give their tweens: an authored curve, or one of the library's.
inline void ApplyEase(Engine::Tween& tween, bool useCurve, const Engine::Curve& curve, Engine::Ease ease) {
    if (useCurve)
        tween.SetEase(curve);
    else
        tween.SetEase(ease);
}

/// The curve that the components start with until a template gives another.
inline Engine::Curve DefaultEaseCurve() {
    return Engine::Curve({{0, 0}, {3, 40}});
}

} // namespace XGUI
