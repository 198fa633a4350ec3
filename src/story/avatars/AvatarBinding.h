#pragma once

#include "avatar/entity/XAvatarBoneData.h"
#include "avatar/entity/XAvatarSkinned.h"
#include "engine/base/Map.h"
#include "engine/render/SkinnedMeshRenderer.h"

/// What both story avatars built from part templates do with bones.
namespace AvatarBinding {

using BoneMap = Engine::Map<std::string, Ref<Engine::Transform>>;

/// Every transform under the skeleton, its root included, by name; a name met again keeps its first transform, and
/// `reader` names the map in the warning.
Ref<BoneMap> MapBones(const Ref<Engine::Transform>& skeleton, std::string_view reader);
/// The bone of that name, or none; an empty name, or no map, finds none.
Ref<Engine::Transform> FindBone(const BoneMap* bones, const std::string& name);
/// Gives the renderer the bones that the data names, in its order, and its root bone; a missing bone is skipped with
/// a warning.
void BindBones(Engine::SkinnedMeshRenderer& renderer, const XAvatarBoneData& data, const BoneMap& bones);
/// Binds a part's skin to its own bones, or to `attached`, the bones of the part it follows, when it has none. Says
/// whether there was a skin with bone data and a renderer to bind.
bool BindSkin(const Ref<XAvatarSkinned>& skinned, const Ref<Engine::SkinnedMeshRenderer>& renderer, const BoneMap* own,
              const BoneMap& attached);
/// The children of a bone effect, last first, each with the bone of `bones` that its name stands for, or `fallback`.
std::vector<std::pair<Ref<Engine::Transform>, Ref<Engine::Transform>>>
EffectTargets(const Ref<Engine::Transform>& root, const BoneMap* bones, const Ref<Engine::Transform>& fallback);

} // namespace AvatarBinding
