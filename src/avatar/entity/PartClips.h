#pragma once

#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <optional>

namespace Engine {
class AnimationController;
class Animator;
class OverrideController;
} // namespace Engine

class AnimationClipOverrides;
class XAvatarPart;

/// Animates a part's skeleton with one clip for each action. The clips that exist fill the controller's placeholders
/// "motion_1", "motion_2" ... in order, and its integer "step" is told their number. Meanwhile the skeleton waits far
/// below the ground.
class PartClips {
public:
    using Names = Engine::List<std::string>;

    /// These two are read when the clips next start.
    std::optional<std::string> animatorControllerAssetName;
    /// Stands for a "_skl.prefab" skeleton's name at the head of the clips' names.
    std::optional<std::string> fileName;

    HOST_ONLY explicit PartClips(XAvatarPart& part);
    PartClips(const PartClips&) = delete;
    HOST_ONLY ~PartClips();

    /// Writing another list starts the clips again.
    Ref<Names> ationNames() const { return m_ActionNames; }
    void set_ationNames(const Ref<Names>& names);
    /// Plays the state, and switches to its effect unless it is the current one.
    void PlayAnim(const std::string& stateName);
    /// Whether clips have ever been applied.
    bool isAnimComplete() const { return m_IsAnimComplete; }

    HOST_ONLY void InitSklAnimation();
    /// Ends the loading, leaves the skeleton's animator as it was found, and gives the controller and clips back.
    HOST_ONLY void ClearBoneAnimation();

private:
    // Each takes the number of the run that it belongs to, and ends when that is no longer the current one.
    Engine::Routine LoadAnimation(Ref<XAvatarPart> part, int run, std::string controllerName,
                                  std::vector<std::string> actions);
    Engine::Routine LoadAnimControllerRoutine(int run, std::string controllerName);
    Engine::Routine LoadAnimRoutine(int run, std::vector<std::string> actions);
    Engine::Routine LoadActionEffect(int run, std::string effectName);

    bool IsCurrent(int run) const;
    bool ShowsEffects() const;
    std::string ClipBaseName() const;
    void Hold(const std::string& name, const Ref<Engine::Object>& asset);
    void ApplyClips(int clipCount);
    void BringSkeletonBack(bool withTrails) const;

    XAvatarPart& m_Part;
    Ref<Names> m_ActionNames;
    std::string m_SklName;
    int m_Run = 0;
    bool m_IsAnimComplete = false;
    Ref<Engine::Animator> m_Animator;
    /// What the animator played before it was given the override controller.
    Ref<Engine::AnimationController> m_OwnController;
    Ref<Engine::OverrideController> m_AnimatorOverrideController;
    Ref<AnimationClipOverrides> m_AnimationClipOverrides;
    /// The controllers and clips by name, with one reference each.
    Engine::Map<std::string, Ref<Engine::Object>> m_HeldAssets;
};
