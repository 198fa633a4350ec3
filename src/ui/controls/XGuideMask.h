#pragma once

#include "engine/base/Vector4.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Graphic;
}

/// Gives the tutorial's full-screen graphic the guide-mask material, which darkens everything but a hole, and passes
/// it the hole that the scripts choose.
class XGuideMask : public Engine::Behaviour {
public:
    /// The graphic on the same object.
    Ref<Engine::Graphic> graphic;
    /// The shape of the hole: "_MaskType".
    STORED int maskType = 0;
    /// The width of the screen in the units of `vector4`: "_ScreenWidth".
    STORED float screenWidth = 0;
    /// Where the hole is and how large: "_Origin".
    STORED Engine::Vector4 vector4;

    /// Stores the three and writes them into the graphic's material.
    void SetMaterial(int _maskType, float _screenWidth, Engine::Vector4 _vector4);
    /// Writes the stored values into the graphic's own material; a graphic on the default material keeps it as it is.
    void SetMat();

protected:
    void OnCreate() override;
    /// Without the guide shader the graphic keeps its material.
    void OnStart() override;
};
