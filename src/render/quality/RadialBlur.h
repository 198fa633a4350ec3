#pragma once

#include "engine/postprocess/PostProcessEffectSettings.h"

/// The client's radial blur in the post-processing stack. It shows `leftLerpFactor` of the blur, or `lerpFactor`
/// with `debug`, and draws with the `radiaBlur` shader of the resources; without it the picture passes through.
class RadialBlur : public Engine::PostProcessEffectSettings {
public:
    RadialBlur();

    const Ref<Engine::FloatParameter>& blurFactor() const { return m_BlurFactor; }
    const Ref<Engine::FloatParameter>& lerpFactor() const { return m_LerpFactor; }
    /// The smear works at the screen's size >> this, kept within 0..30.
    const Ref<Engine::IntParameter>& downSampleFactor() const { return m_DownSampleFactor; }
    const Ref<Engine::Vector2Parameter>& blurCenter() const { return m_BlurCenter; }
    const Ref<Engine::FloatParameter>& leftLerpFactor() const { return m_LeftLerpFactor; }
    const Ref<Engine::BoolParameter>& debug() const { return m_Debug; }
    const Ref<Engine::FloatParameter>& startTime() const { return m_StartTime; }

    HOST_ONLY static bool IsActive(const Engine::PostProcessEffectSettings& settings);
    HOST_ONLY static void Render(Engine::PostProcessContext& context,
                                 const Engine::PostProcessEffectSettings& settings);

private:
    STORED Ref<Engine::FloatParameter> m_BlurFactor = New<Engine::FloatParameter>(0.0109f, true);
    STORED Ref<Engine::FloatParameter> m_LerpFactor = New<Engine::FloatParameter>(0.f, true);
    STORED Ref<Engine::IntParameter> m_DownSampleFactor = New<Engine::IntParameter>(1, true);
    STORED Ref<Engine::Vector2Parameter> m_BlurCenter =
        New<Engine::Vector2Parameter>(Engine::Vector2(0.5f, 0.5f), true);
    STORED Ref<Engine::FloatParameter> m_LeftLerpFactor = New<Engine::FloatParameter>(0.f, true);
    STORED Ref<Engine::BoolParameter> m_Debug = New<Engine::BoolParameter>(false);
    STORED Ref<Engine::FloatParameter> m_StartTime = New<Engine::FloatParameter>(0.f, true);
};
