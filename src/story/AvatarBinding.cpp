/*
 * Connects skinned meshes and bone effects to a skeleton by transform name. MapBones builds the
 * name table, BindBones looks up in it the names that a part's data lists, and EffectChildren
 * derives bone names for its caller to look up. Nothing is kept between calls.
 */
#include "story/AvatarBinding.h"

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

void BindBones(SkinnedMeshRenderer& renderer, const XAvatarBoneData& data, const BoneMap& bones) {
    std::vector<Ref<Transform>> found;
    for (const std::optional<std::string>& name : data.boneNames()) {
        if (!name) continue;
        if (const Ref<Transform>* bone = bones.Find(*name))
            found.push_back(*bone);
        else
            Log::Warning("XAvatarPart::UpdateBones allBones not exist {0}", *name);
    }
    // The renderer keeps its present root bone when the data names none or the map lacks it.
    if (!data.rootBoneName().empty())
        if (const Ref<Transform>* root = bones.Find(data.rootBoneName())) renderer.rootBone = *root;
    renderer.bones = std::move(found);
}

std::vector<std::pair<Ref<Transform>, std::string>> EffectChildren(const Ref<Transform>& root) {
    std::vector<std::pair<Ref<Transform>, std::string>> children;
    const std::vector<Ref<Transform>> all = root->GetChildren();
    // A child named "head_boneeff" is paired with "head".
    for (auto child = all.rbegin(); child != all.rend(); ++child)
        children.emplace_back(*child, Strings::Replace((*child)->name(), "_boneeff", ""));
    return children;
}

} // namespace AvatarBinding
