#pragma once

#include "engine/base/Color.h"
#include "engine/render/CameraHook.h"

/// Keeps the world's fog and rim colour out of what its camera draws.
class XGUICamera : public Engine::CameraHook {
public:
    static constexpr Engine::Color GlobalRimColor = {0, 0, 0, 0};

private:
    void OnPreRender() override;
    void OnPostRender() override;

    Engine::Color lastGlobalRimColor;
    bool m_RevertFogState = false;
};
