#pragma once

#include "engine/render/CameraHook.h"

namespace Engine {
class Material;
}

/// A full-screen blur that swells and fades, once for each of its settings in turn.
class CameraTrick : public Engine::ImageEffect {
public:
    struct BlurParameter {
        /// The seconds of one rise.
        float mblurSpeed = 0;
        float mblurMaxSize = 0;
    };

    /// How often the picture is halved before it is blurred.
    STORED int downsample = 0;
    STORED int blurIterations = 1;
    /// The setting in force, which stays while `parameter` is empty.
    STORED float blurSizeMax = 3;
    STORED float blurRate = 2;
    STORED std::vector<BlurParameter> parameter;
    /// Asks for ResetParameter before the next picture.
    STORED bool isReset = false;

    /// Without it the picture passes through. Writing it resets the pulse.
    bool IsDynamicBlur() const { return m_isDynamicBlur; }
    void set_IsDynamicBlur(bool dynamic);
    /// Starts again from no blur, with the first setting.
    void ResetParameter();

private:
    void OnRenderImage(const Ref<Engine::RenderTexture>& source,
                       const Ref<Engine::RenderTexture>& destination) override;

    void BeginRise(size_t index);
    void Pulse(float deltaTime);
    void Blur(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination);

    STORED bool m_isDynamicBlur = false;
    Ref<Engine::Material> m_BlurMaterial;
    size_t curBlurIndex = 0;
    float totaltime = 0;
    float blurSize = 0;
    bool isIncreasing = true;
};
