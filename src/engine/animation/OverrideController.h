#pragma once

#include "engine/animation/AnimationController.h"

namespace Engine {

/// A slot of an override controller: the base controller's clip, whose name names the slot, and the clip that plays in
/// its place (none: the original plays).
struct ClipOverride {
    Ref<AnimationClip> original;
    Ref<AnimationClip> replacement;
};

/// Plays the states of a base controller with other clips. An edit reaches every animator that uses it at once, and
/// restarts none of them.
class OverrideController : public AnimationController {
public:
    explicit OverrideController(const Ref<AnimationController>& baseController = nullptr);

    Ref<AnimationController> baseController() const { return m_Base; }
    /// Another base drops the overrides. Given an override controller, takes its base and a copy of its overrides.
    void set_baseController(const Ref<AnimationController>& value);

    int slotCount() const;
    /// One pair for each slot.
    std::vector<ClipOverride> GetOverrides() const;
    /// Touches only the slots that the pairs name.
    void ApplyOverrides(const std::vector<ClipOverride>& pairs);

    /// The clip that plays in the slot: its override, else the original. None when there is no such slot.
    Ref<AnimationClip> GetClip(const std::string& slotName) const;
    /// None when the slot is not overridden or does not exist.
    Ref<AnimationClip> GetOverride(const std::string& slotName) const;
    /// None restores the original. An unknown slot is ignored.
    void SetOverride(const std::string& slotName, const Ref<AnimationClip>& replacement);
    /// A clip of some other controller stands for the slot of the same name.
    void SetOverride(const Ref<AnimationClip>& original, const Ref<AnimationClip>& replacement);

    HOST_ONLY const std::shared_ptr<const StateGraph>& graph() const override;
    HOST_ONLY AnimationClip* ClipInSlot(int slot) const override;

private:
    Ref<Object> Clone() override { return New<OverrideController>(this); }
    void ReleaseResources() override;
    int FindSlot(const std::string& name) const;
    AnimationClip* Replacement(int slot) const;

    Ref<AnimationController> m_Base;
    /// By slot.
    std::vector<Ref<AnimationClip>> m_Replacements;
};

} // namespace Engine
