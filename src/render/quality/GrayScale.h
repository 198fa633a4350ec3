#pragma once

#include "engine/postprocess/PostProcessEffectSettings.h"

/// The client's greyscale in the post-processing stack: runs while `blend` is above 0, with the `grayScale` shader
/// of the resources; without it the picture passes through.
class GrayScale : public Engine::PostProcessEffectSettings {
public:
    GrayScale();

    /// 0 leaves the colour, 1 is all grey.
    const Ref<Engine::FloatParameter>& blend() const { return m_Blend; }

    HOST_ONLY static bool IsActive(const Engine::PostProcessEffectSettings& settings);
    HOST_ONLY static void Render(Engine::PostProcessContext& context,
                                 const Engine::PostProcessEffectSettings& settings);

private:
    STORED Ref<Engine::FloatParameter> m_Blend = New<Engine::FloatParameter>(0.5f);
};
