/*
 * Puts other clips in the slots of a base controller's state graph. m_Replacements runs parallel
 * to the graph's clips, and a null entry lets the original play. Lookups by name turn the name
 * into a slot index first, and ClipInSlot then chooses between the replacement and the original.
 * The graph itself comes from the base and is not copied.
 */
#include "engine/animation/OverrideController.h"

#include "engine/animation/StateGraph.h"
#include "engine/animation/StateMachine.h"

namespace Engine {

// Clone passes the controller to be copied as the base, and set_baseController then takes over its
// base and overrides.
OverrideController::OverrideController(const Ref<AnimationController>& baseController) : AnimationController(nullptr) {
    set_baseController(baseController);
}

void OverrideController::set_baseController(const Ref<AnimationController>& value) {
    if (value.get() == m_Base.get()) return;
    // Animators that play this controller restart on their next step.
    StateMachine::NoteChange();
    // Unwrapped here, so m_Base is never itself an override controller and a lookup passes through
    // one layer of replacements. Later edits to the other controller do not arrive here.
    if (const auto* other = dynamic_cast<const OverrideController*>(value.get())) {
        m_Base = other->m_Base;
        m_Replacements = other->m_Replacements;
        return;
    }
    m_Base = value;
    // Needs the new m_Base in place, because slotCount() reads the graph through it.
    m_Replacements.assign(slotCount(), nullptr);
}

int OverrideController::slotCount() const {
    return graph() ? static_cast<int>(graph()->clips.size()) : 0;
}

std::vector<ClipOverride> OverrideController::GetOverrides() const {
    std::vector<ClipOverride> pairs;
    for (int slot = 0; slot < slotCount(); ++slot) pairs.push_back({graph()->clips[slot], Replacement(slot)});
    return pairs;
}

void OverrideController::ApplyOverrides(const std::vector<ClipOverride>& pairs) {
    for (const ClipOverride& pair : pairs) SetOverride(pair.original, pair.replacement);
}

Ref<AnimationClip> OverrideController::GetClip(const std::string& slotName) const {
    return ClipInSlot(FindSlot(slotName));
}

Ref<AnimationClip> OverrideController::GetOverride(const std::string& slotName) const {
    return Replacement(FindSlot(slotName));
}

void OverrideController::SetOverride(const std::string& slotName, const Ref<AnimationClip>& replacement) {
    if (const int slot = FindSlot(slotName); slot >= 0) m_Replacements[slot] = replacement;
}

void OverrideController::SetOverride(const Ref<AnimationClip>& original, const Ref<AnimationClip>& replacement) {
    if (!original.get()) return;
    for (int slot = 0; slot < slotCount(); ++slot) {
        // Identity goes before the name, as two slots may hold clips of one name: given the second
        // clip, this sets slot 1, where a search by name would stop at slot 0.
        if (graph()->clips[slot].get() != original.get()) continue;
        m_Replacements[slot] = replacement;
        return;
    }
    SetOverride(original->name(), replacement);
}

const std::shared_ptr<const StateGraph>& OverrideController::graph() const {
    return m_Base ? m_Base->graph() : AnimationController::graph();
}

AnimationClip* OverrideController::ClipInSlot(int slot) const {
    AnimationClip* replacement = Replacement(slot);
    return replacement ? replacement : AnimationController::ClipInSlot(slot);
}

void OverrideController::ReleaseResources() {
    m_Base = nullptr;
    m_Replacements.clear();
}

int OverrideController::FindSlot(const std::string& name) const {
    for (int slot = 0; slot < slotCount(); ++slot) {
        if (graph()->clips[slot]->name() == name) return slot;
    }
    return -1;
}

AnimationClip* OverrideController::Replacement(int slot) const {
    // Accepts the -1 that FindSlot returns for an unknown name and answers it with none.
    return slot >= 0 && slot < slotCount() && m_Replacements[slot] ? m_Replacements[slot].get() : nullptr;
}

} // namespace Engine
