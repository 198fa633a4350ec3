/*
 * Applies changes to a group and folds the groups on and above an object into one effect. A new
 * alpha only raises a shared counter for others to compare, while changes to interactivity are
 * sent down the tree.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include <bit>

namespace Engine {

void CanvasGroup::set_alpha(float alpha) {
    // NaN fails the comparison and becomes 0; 1.5 becomes 1.
    const float kept = alpha > 0 ? std::min(alpha, 1.0f) : 0;
    if (std::bit_cast<uint32_t>(kept) == std::bit_cast<uint32_t>(m_Alpha)) return;
    m_Alpha = kept;
    ++s_AlphaChanges;
}

void CanvasGroup::set_interactable(bool interactable) {
    if (std::exchange(m_Interactable, interactable) != interactable) NotifyTree(&UiBehaviour::OnCanvasGroupChanged);
}

void CanvasGroup::set_ignoreParentGroups(bool ignore) {
    if (std::exchange(m_IgnoreParentGroups, ignore) == ignore) return;
    ++s_AlphaChanges;
    NotifyTree(&UiBehaviour::OnCanvasGroupChanged);
}

CanvasGroup::Effect CanvasGroup::EffectOn(Ref<Transform> node) {
    Effect effect;
    for (; node; node = node->parent()) {
        const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>();
        if (!group || !group->IsActive()) continue;
        effect.alpha *= group->m_Alpha;
        effect.interactable &= group->m_Interactable;
        effect.blocksRaycasts &= group->m_BlocksRaycasts;
        // Leaves once this group's own values are in: 0.5 below an ignoring 0.8 gives 0.4,
        // whatever lies above.
        if (group->m_IgnoreParentGroups) break;
    }
    return effect;
}

void CanvasGroup::OnSwitched() {
    ++s_AlphaChanges;
    transform()->MarkTreeChanged();
    if (!m_Interactable || m_IgnoreParentGroups) NotifyTree(&UiBehaviour::OnCanvasGroupChanged);
}

} // namespace Engine
