#pragma once

#include "engine/render/CameraHook.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

/// The base of the client's own screen effects: a shader, and a material made from it when first asked for. Without
/// a material that can run, the picture passes through.
class PostEffectBase : public Engine::ImageEffect {
public:
    STORED Ref<Engine::Shader> shader;

    /// None while the shader is missing or cannot run on this device.
    PROPERTY SCRIPT_NAME("_Material") Ref<Engine::Material> material();

protected:
    void OnRenderImage(const Ref<Engine::RenderTexture>& source,
                       const Ref<Engine::RenderTexture>& destination) override;
    /// Only runs with a material.
    virtual void Draw(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination,
                      const Ref<Engine::Material>& material) = 0;

private:
    Ref<Engine::Material> m_Material;
};

/// Blurs the whole picture by `BlurRadius` texels.
class SimpleBlurEffect : public PostEffectBase {
public:
    STORED float BlurRadius = 1;

    void Show();
    void Hide();

private:
    void OnCreate() override;
    void Draw(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination,
              const Ref<Engine::Material>& material) override;
};

/// Ripples the picture through a noise texture.
class DistortEffect : public PostEffectBase {
public:
    STORED float DistortTimeFactor = 0.15f;
    STORED float DistortStrength = 0.01f;
    STORED Ref<Engine::Texture> NoiseTexture;

private:
    void OnCreate() override;
    void Draw(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination,
              const Ref<Engine::Material>& material) override;
};
