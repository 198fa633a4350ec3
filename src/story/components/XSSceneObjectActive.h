#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Behaviour.h"

/// Switches an object of the loaded scene on or off while the story object is active.
class XSSceneObjectActive : public Engine::Behaviour {
public:
    enum class ActiveType { Active, Inactive, Revert };

    STORED std::string objectRelative;
    STORED ActiveType type = ActiveType::Revert;
    /// Puts the object's own flag back when switched off.
    STORED bool m_Revert = false;
    bool onFirst = false;
    Ref<Engine::SceneObject> target;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Plays an animation on an object of the loaded scene, and can leave it in the clip's first pose afterwards.
class XSScenePlayAnimation : public Engine::Behaviour {
public:
    STORED std::string animClipName;
    STORED std::string objectRelative;
    Ref<Engine::ClipPlayer> anim;
    Ref<Engine::Animator> animator;
    STORED bool revert = false;

private:
    void OnEnable() override;
    void OnDisable() override;
};
