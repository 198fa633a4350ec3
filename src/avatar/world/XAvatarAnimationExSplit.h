#pragma once

#include "engine/scene/Behaviour.h"

namespace AssetManagement {
class AssetInternalLoader;
}

namespace Engine {
class Animator;
class OverrideController;
} // namespace Engine

/// Lets extra animations ship apart: for the controller "C" on its object's animator it loads
/// "C_ex.overrideController", if the content has that, and copies its overrides into the controller.
class XAvatarAnimationExSplit : public Engine::Behaviour {
public:
    Ref<Engine::Animator> mainAnimator() const;

    /// Runs when the component is created. Nothing while a companion is held or on its way.
    void LoadAnimction();
    /// Gives the companion back, or lets go of its load.
    void Clear();

private:
    void OnCreate() override { LoadAnimction(); }
    void OnDestroy() override { Clear(); }
    void OnComplete(Ref<AssetManagement::AssetInternalLoader> loader);

    Ref<Engine::OverrideController> m_AnimatorOverrideController;
    Ref<AssetManagement::AssetInternalLoader> m_AssetInternalLoader;
};
