#pragma once

#include "avatar/entity/XAvatarBoneData.h"
#include "engine/base/Map.h"
#include "engine/render/SkinnedMeshRenderer.h"

/// What both story avatars built from part templates do with bones.
namespace AvatarBinding {

using BoneMap = Engine::Map<std::string, Ref<Engine::Transform>>;

/// Every transform under the skeleton, its root included, by name; a name met again keeps its first transform, and
/// `reader` names the map in the warning.
Ref<BoneMap> MapBones(const Ref<Engine::Transform>& skeleton, std::string_view reader);
/// Gives the renderer the bones that the data names, in its order, and its root bone; a missing bone is skipped with
/// a warning.
void BindBones(Engine::SkinnedMeshRenderer& renderer, const XAvatarBoneData& data, const BoneMap& bones);
/// The children of a bone effect, last first, each with the bone that its name stands for (or none).
std::vector<std::pair<Ref<Engine::Transform>, std::string>> EffectChildren(const Ref<Engine::Transform>& root);

} // namespace AvatarBinding
