/*
 * Keeps one shared table from combined id to transform, filled by AddItem and read by GetBone when
 * Ft_HUDTextManager creates a floating text.
 */
#include "mapfight/hud/EntityHeadBarBones.h"

#include "engine/scene/Frame.h"

#include <unordered_map>

namespace {

Engine::GameStatic<std::unordered_map<std::string, Ref<Engine::Transform>>> s_TotalBones;

} // namespace

void EntityHeadBarBones::AddItem(const std::string& combindId, const Ref<Engine::Transform>& bone) {
    // try_emplace leaves an existing entry untouched, so a repeated add changes nothing.
    s_TotalBones->try_emplace(combindId, bone);
}

void EntityHeadBarBones::RemoveItem(const std::string& combindId) {
    s_TotalBones->erase(combindId);
}

Ref<Engine::Transform> EntityHeadBarBones::GetBone(const std::string& combindId) {
    const auto found = s_TotalBones->find(combindId);
    return found == s_TotalBones->end() ? nullptr : found->second;
}

int EntityHeadBarBones::count() {
    return int(s_TotalBones->size());
}
