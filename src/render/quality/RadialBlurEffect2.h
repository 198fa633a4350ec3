#pragma once

#include "engine/base/Vector2.h"
#include "render/quality/PostEffectBase.h"

/// Smears the picture away from a centre, easing in on Show and out on Hide or when its time is up (in real time);
/// it switches itself off once the blur has eased to nothing. The shader comes from the shader registry, now or once
/// it is ready.
class RadialBlurEffect2 : public PostEffectBase {
public:
    STORED float blurFactor = 0.0109f;
    STORED float lerpFactor = 0;
    /// The smear works at 1/2^downSampleFactor of the picture's size, kept within 0..30.
    STORED int downSampleFactor = 1;
    STORED Engine::Vector2 blurCenter{0.5f, 0.5f};
    /// Seconds of real time that a timed Show lasts.
    STORED float showTime = 3;
    /// The share of the gap that closes per second.
    STORED float lerpSpeed = 1;

    /// Eases toward `lerp`; for `time` seconds, or until Hide when `time` is -1.
    void Show(float lerp, float time);
    void Hide();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Draw(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination,
              const Ref<Engine::Material>& material) override;

    float startTime = 0;
    bool isUseTimeControll = false;
    float targetLerp = 0;
    bool bEnabled = false;
};
