#pragma once

#include "engine/animation/OverrideController.h"

/// A working copy of an override controller's slots, which is edited by slot name and then applied in one step.
class AnimationClipOverrides : public Engine::Counted {
public:
    AnimationClipOverrides() = default;
    explicit AnimationClipOverrides(const Ref<Engine::OverrideController>& controller) { ReadFrom(controller); }

    std::vector<Engine::ClipOverride> pairs;

    int Count() const { return static_cast<int>(pairs.size()); }
    void Clear() { pairs.clear(); }
    void ReadFrom(const Ref<Engine::OverrideController>& controller) { pairs = controller->GetOverrides(); }
    void ApplyTo(const Ref<Engine::OverrideController>& controller) const { controller->ApplyOverrides(pairs); }

    /// The override of the first pair whose own clip has that name; none when there is no such pair.
    Ref<Engine::AnimationClip> Get(const std::string& name) const;
    /// Replaces that override; nothing when there is no such pair.
    void Set(const std::string& name, const Ref<Engine::AnimationClip>& clip);
};
