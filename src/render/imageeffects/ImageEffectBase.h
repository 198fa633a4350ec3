#pragma once

#include "engine/render/CameraHook.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace XImageEffects {

/// The base of the package's screen effects. Its resource check runs when the effect starts and before each picture:
/// on a device without image effects, or with a shader that is set but cannot run, the effect warns once and switches
/// itself off. A shader that is not set yet is no fault of the device: the picture passes through until it is.
class ImageEffectBase : public Engine::ImageEffect {
protected:
    /// Makes the materials through CheckShaderAndCreateMaterial; false lets this picture pass through.
    virtual bool CheckResources() = 0;
    /// Only runs when the check has passed.
    virtual void RenderImage(const Ref<Engine::RenderTexture>& source,
                             const Ref<Engine::RenderTexture>& destination) = 0;

    /// The material of `shader`, kept in `material` and remade when the shader changes. None when the shader is not
    /// set, or when the effect has just switched itself off.
    Ref<Engine::Material> CheckShaderAndCreateMaterial(const Ref<Engine::Shader>& shader,
                                                       Ref<Engine::Material>& material);

    void OnStart() override;

private:
    void OnRenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) final;
    bool IsDeviceSupported();
    void NotSupported();

    bool m_HasWarned = false;
};

} // namespace XImageEffects
