/*
 * Connects the skins and bone effects of avatar parts to skeletons by transform name. MapBones
 * builds a part's name table; BindSkin chooses between that table and the one of the part it
 * follows, then leaves the renderer to BindBones. EffectTargets resolves effect children through
 * FindBone. Nothing is kept between calls.
 */
#include "story/avatars/AvatarBinding.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"

using namespace Engine;

namespace AvatarBinding {

Ref<BoneMap> MapBones(const Ref<Transform>& skeleton, std::string_view reader) {
    const Ref<BoneMap> bones = New<BoneMap>();
    for (const Ref<Transform>& bone : skeleton->GetComponentsInChildren<Transform>()) {
        if (bones->ContainsKey(bone->name()))
            Log::Warning("{0} repeat name {1}", reader, bone->name());
        else
            bones->Set(bone->name(), bone);
    }
    return bones;
}

// Find points into the map; returning a Ref gives the caller a bone that does not depend on the
// map's lifetime.
Ref<Transform> FindBone(const BoneMap* bones, const std::string& name) {
    const Ref<Transform>* bone = bones && !name.empty() ? bones->Find(name) : nullptr;
    return bone ? *bone : nullptr;
}

void BindBones(SkinnedMeshRenderer& renderer, const XAvatarBoneData& data, const BoneMap& bones) {
    std::vector<Ref<Transform>> found;
    for (const std::optional<std::string>& name : data.boneNames()) {
        if (!name) continue;
        if (const Ref<Transform>* bone = bones.Find(*name))
            found.push_back(*bone);
        else
            Log::Warning("XAvatarPart::UpdateBones allBones not exist {0}", *name);
    }
    if (!data.rootBoneName().empty())
        if (const Ref<Transform>* root = bones.Find(data.rootBoneName())) renderer.rootBone = *root;
    // The former list is replaced as a whole, even by an empty one when no name was found.
    renderer.bones = std::move(found);
}

bool BindSkin(const Ref<XAvatarSkinned>& skinned, const Ref<SkinnedMeshRenderer>& renderer, const BoneMap* own,
              const BoneMap& attached) {
    const Ref<XAvatarBoneData> data = skinned ? skinned->xAvatarBoneData() : nullptr;
    if (!data || !renderer) return false;
    // The choice rests on the pointer alone: an own map that is empty still wins over `attached`.
    BindBones(*renderer, *data, own ? *own : attached);
    return true;
}

std::vector<std::pair<Ref<Transform>, Ref<Transform>>> EffectTargets(const Ref<Transform>& root, const BoneMap* bones,
                                                                     const Ref<Transform>& fallback) {
    std::vector<std::pair<Ref<Transform>, Ref<Transform>>> targets;
    const std::vector<Ref<Transform>> all = root->GetChildren();
    for (auto child = all.rbegin(); child != all.rend(); ++child) {
        // A child named "head_boneeff" looks for the bone "head". Without a map or such a bone it
        // gets `fallback`, which is passed on even when null.
        const Ref<Transform> bone = FindBone(bones, Strings::Replace((*child)->name(), "_boneeff", ""));
        targets.emplace_back(*child, bone ? bone : fallback);
    }
    return targets;
}

} // namespace AvatarBinding
