#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Behaviour.h"
#include "ui/UIAdpat.h"

/// Asks the publisher SDK for the notch of the screen when it starts, and turns the answer into UIAdpat's offsets.
class XUISafeAreaAdapter : public Engine::Behaviour {
public:
    static constexpr Engine::Vector2 referenceResolution = UIAdpat::kLayoutSize;
    /// The latest safe area, in layout units.
    static inline Engine::Rect referenceSafeArea;

    void GetScreenAdaptation();
    /// Takes "left|right|width|height" in screen pixels. Anything else fails before a value is stored.
    void OnAdapterHandler(const std::string& message);
    /// Cuts the larger of the insets `x` and `y` from the left edge. False when there is nothing to adapt.
    bool CheckSafeArea(float x, float y, float width, float height);
    void AdjustLayout();

private:
    void OnStart() override;
};
