#pragma once

#include "engine/base/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

/// What the two radial blur components share: their drawing and their easing.
struct HOST_ONLY RadialBlurDrawing {
    struct Settings {
        float blurFactor;
        float lerpFactor;
        int downSampleFactor;
        Engine::Vector2 blurCenter;
    };

    /// Copies the source into a smaller texture, smears that with pass 0 and mixes it over the source with pass 1.
    static void Draw(const Settings& settings, const Ref<Engine::Material>& material,
                     const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination,
                     const char* firstName, const char* secondName);
    /// One frame of easing: `fraction` (clamped to 1) of the gap closes, and a gap below 0.02 closes at once.
    static float Ease(float value, float target, float fraction);
    /// `size` >> `shift`, with the shift kept within 0..30 and the result at least one pixel.
    static int Shrink(int size, int shift);
};
