#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class MaterialPropertyBlock;
class Renderer;
} // namespace Engine

/// Makes the renderer on its object a sheet of water, which lies in the object's x-z plane. Before each game camera
/// that sees it, it renders the mirrored world and the world below, as far as its mode asks, and hands the renderer
/// "_WaterMode", "_ReflectionTex" and "_RefractionTex". The shader "X_Shader/B_Scene/wate02" reads them.
class WaterSurface : public Engine::Behaviour {
public:
    /// Each mode adds to the one before.
    enum class WaterMode { Simple, Reflective, Refractive };

    /// The side of either view, in pixels.
    STORED int textureSize = 256;
    /// Leaves the linear fog out of both views.
    STORED bool disableFog = false;
    /// The layers that the mirrored view and the view below may show, of those the viewing camera shows; never "Water".
    STORED int reflectLayers = -1;
    STORED int refractLayers = -1;

protected:
    virtual WaterMode Mode() const = 0;
    /// False while another surface on the object does the work.
    virtual bool IsInCharge() const { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void PrepareFor(const Ref<Engine::Camera>& viewer);
    void RenderViews(const Ref<Engine::Camera>& viewer, Engine::Renderer& sheet, WaterMode mode);
    void RenderView(const Ref<Engine::Camera>& viewer, Ref<Engine::RenderTexture>& texture, bool isMirrored,
                    int layers);
    void HandOver(Engine::Renderer& sheet, WaterMode mode);

    Ref<Engine::Camera> m_Helper;
    Ref<Engine::RenderTexture> m_Reflection;
    Ref<Engine::RenderTexture> m_Refraction;
    Ref<Engine::MaterialPropertyBlock> m_Block;
};

/// Water whose mode is chosen directly.
class FullWater : public WaterSurface {
public:
    STORED WaterMode waterMode = WaterMode::Refractive;

private:
    WaterMode Mode() const override { return waterMode; }
};

/// Water whose mode follows a quality setting. It gives way to a FullWater on the same object.
class BasicWater : public WaterSurface {
public:
    enum class Quality { Low, Medium, High };

    STORED Quality waterQuality = Quality::High;

private:
    WaterMode Mode() const override { return WaterMode(waterQuality); }
    bool IsInCharge() const override;
};
