#pragma once

// Components that make their camera render with other global values than the rest. They set a value just before the
// camera renders, and put it back right after.

#include "engine/base/Curve.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraHook.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

/// Renders without linear fog.
class CameraNotFog : public Engine::CameraHook {
private:
    void OnPreRender() override;
    void OnPostRender() override;

    bool m_RevertFogState = false;
};

/// Renders without the lightning flash, which is the global colour "_GlobalRimColor".
class CameraNotFlash : public Engine::CameraHook {
public:
    static constexpr Engine::Color GlobalRimColor = Engine::Color::clear();

private:
    void OnPreRender() override;
    void OnPostRender() override;

    Engine::Color lastGlobalRimColor;
};

/// Renders without the environment colour, by way of the global "_DisabledXEnvColor".
class CameraFakeEnvControll : public Engine::CameraHook {
private:
    void OnPreRender() override;
    void OnPostRender() override;
};

/// Renders with the shadow quality off and, unless `flashColorEnabled`, without the lightning flash.
class CameraRendererAmbient : public Engine::CameraHook {
public:
    static constexpr Engine::Color GlobalRimColor = Engine::Color::clear();
    /// For the scripts; it has no effect.
    static inline bool s_useShadows = true;

    STORED bool flashColorEnabled = false;

private:
    void OnPreRender() override;
    void OnPostRender() override;

    Engine::ShadowQuality m_ShadowQuality{};
    int m_AntiAliasing = 0;
    Engine::Color lastGlobalRimColor;
};

/// Renders with a flat ambient light of its own. The shadow quality that it sets stays in force afterwards.
class CameraGIParameter : public Engine::CameraHook {
public:
    STORED Engine::Color ambientLightColor = Engine::Color::white();
    STORED bool shadowsEnabled = false;

private:
    void OnPreRender() override;
    void OnPostRender() override;

    Engine::Color m_LastAmbientLightColor;
    Engine::AmbientMode m_LastAmbientMode{};
};

/// Animates the global "_XEnvColor" for its camera. At the end it disables itself and leaves the last colour set.
class CameraEnvColor : public Engine::CameraHook {
public:
    /// From the present colour to 0xRRGGBB, by the forward curve of a library entry, or else by the last curve.
    void ToColor(uint32_t color, int curveId);
    /// From the environment's colour, by a line from (timeStart, valueStart) to (time, valueEnd).
    void ToColor(const Engine::Color& color, float time, int valueStart = 0, int valueEnd = 1, int timeStart = 0);

private:
    void OnPreRender() override;
    void OnPostRender() override;

    void Begin(const Engine::Color& from, const Engine::Color& to);

    STORED Engine::Color envSystemColor = Engine::Color::white();
    STORED Engine::Curve curve = Engine::Curve::Linear(0, 0, 0.5f, 1);
    STORED Engine::Color toColor = Engine::Color::black();
    bool m_IsAnimating = false;
    float stime = 0;
};

/// Gives a camera a fixed aspect, whatever the shape of its target.
class CameraAspect : public Engine::Behaviour {
public:
    STORED float width = 1280;
    STORED float height = 720;
    /// Without one, the camera on the same object.
    STORED Ref<Engine::Camera> targetCamera;

    void SetAspect(float w, float h);

private:
    void OnCreate() override;
};
