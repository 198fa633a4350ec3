/*
 * Reads and replaces clips in a list of override pairs, finding each by its original clip's name
 * through one shared linear search.
 */
#include "avatar/AnimationClipOverrides.h"

#include "engine/animation/AnimationClip.h"

using namespace Engine;

namespace {

// A pair may lack its original clip, so that is tested before the name is read.
auto FindSlot(auto& pairs, const std::string& name) {
    return std::ranges::find_if(
        pairs, [&](const ClipOverride& pair) { return pair.original && pair.original->name() == name; });
}

} // namespace

Ref<AnimationClip> AnimationClipOverrides::Get(const std::string& name) const {
    const auto slot = FindSlot(pairs, name);
    return slot == pairs.end() ? nullptr : slot->replacement;
}

void AnimationClipOverrides::Set(const std::string& name, const Ref<AnimationClip>& clip) {
    if (const auto slot = FindSlot(pairs, name); slot != pairs.end()) slot->replacement = clip;
}
