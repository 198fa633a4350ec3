#pragma once

#include "engine/postprocess/PostProcessEffectSettings.h"

namespace Engine {

/// The stack's bloom: what is brighter than `threshold` is blurred through a chain of halved copies and added back
/// times `intensity`. At an intensity of 0 it does not run.
class Bloom : public PostProcessEffectSettings {
public:
    Bloom();

    const Ref<FloatParameter>& intensity() const { return m_Intensity; }
    const Ref<FloatParameter>& threshold() const { return m_Threshold; }

    HOST_ONLY static bool IsActive(const PostProcessEffectSettings& settings);
    HOST_ONLY static void Render(PostProcessContext& context, const PostProcessEffectSettings& settings);

private:
    STORED Ref<FloatParameter> m_Intensity = New<FloatParameter>(0.f);
    STORED Ref<FloatParameter> m_Threshold = New<FloatParameter>(1.f);
};

} // namespace Engine
