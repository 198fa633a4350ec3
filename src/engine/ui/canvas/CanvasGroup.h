#pragma once

#include "engine/ui/UiBehaviour.h"

namespace Engine {

/// Fades, disables or lets pointers through everything on and below its object. Nested groups multiply.
class CanvasGroup : public UiBehaviour {
public:
    CanvasGroup() { ++s_AlphaChanges; }

    /// Kept within 0 and 1. It has no bearing on hits.
    float alpha() const { return m_Alpha; }
    void set_alpha(float alpha);
    /// Grows whenever a group is made, switched on or off or destroyed, or any group's alpha or
    /// `ignoreParentGroups` changes, so that one who knows what a group gave can tell that it still gives it without
    /// reading the group.
    HOST_ONLY static uint64_t alphaChanges() { return s_AlphaChanges; }
    bool interactable() const { return m_Interactable; }
    void set_interactable(bool interactable);
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void set_blocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void set_ignoreParentGroups(bool ignore);

    /// What the groups on an object and above it come to.
    struct HOST_ONLY Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    HOST_ONLY static Effect EffectOn(Ref<Transform> node);

protected:
    void OnEnable() override { OnSwitched(); }
    void OnDisable() override { OnSwitched(); }
    void OnDestroy() override { ++s_AlphaChanges; }

private:
    void OnSwitched();

    static inline uint64_t s_AlphaChanges = 0;

    STORED SCRIPT_NAME("alpha") float m_Alpha = 1;
    STORED SCRIPT_NAME("interactable") bool m_Interactable = true;
    STORED SCRIPT_NAME("blocksRaycasts") bool m_BlocksRaycasts = true;
    STORED SCRIPT_NAME("ignoreParentGroups") bool m_IgnoreParentGroups = false;
};

} // namespace Engine
