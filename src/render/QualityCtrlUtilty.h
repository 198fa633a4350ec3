#pragma once

#include "engine/scene/SceneObject.h"

/// Switches the quality-dependent children of an effect to a level.
class QualityCtrlUtilty {
public:
    /// Shows or hides the active objects on the layers "Particle_High", "Particle_Mid" and "Particle_Low". Level 0
    /// hides them all, 2 to 4 show more and more, and other levels change nothing.
    static void EffectQualityHandle(const Ref<Engine::SceneObject>& go, int qualityLevel);
    /// Applies the current level to an effect of the local player.
    static void MyEffectCtrl(const Ref<Engine::SceneObject>& obj);
    /// Applies the current level to a cut-scene's child "eff" or "effect".
    static void CGEffectQualityCtrl(const Ref<Engine::SceneObject>& cgObj);
};
