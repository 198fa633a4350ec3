#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Slider;
class TextLabel;
} // namespace Engine

/// Prints the value and the maximum of the slider on its object, with two decimals, whenever the value changes.
class SliderHelper : public Engine::Behaviour {
public:
    /// The value, and the maximum; either may be left out.
    STORED Ref<Engine::TextLabel> targetText;
    STORED Ref<Engine::TextLabel> targetText2;

    void RefreshText();
    void OnSliderChange(float value);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Engine::Slider> m_Slider;
};
