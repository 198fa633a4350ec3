/*
 * Puts body, hair and face skins on a model that the base class loads. LoadAsset gets the model
 * first, then LoadSkinModel compares each template's name with the one last applied and sends the
 * changed ones to InitSkinRendererInfo. That method copies mesh, materials and bounds to the
 * renderer on the model's child named after the slot, and replaces the template's bones with the
 * model's bones of the same names.
 */
#include "story/avatars/XStoryAvatarBodyPart.h"

#include "engine/base/Log.h"

using namespace Engine;

namespace {

constexpr const char* kBodySlot = "skin_body";
constexpr const char* kHairSlot = "skin_hair";
constexpr const char* kFaceSlot = "skin_face";
constexpr const char* kBonesNode = "bones";

// Looks one level down only; the first child with the name wins.
Ref<Transform> DirectChild(const Transform& parent, const std::string& name) {
    for (const Ref<Transform>& child : parent.children())
        if (child->name() == name) return child;
    return nullptr;
}

} // namespace

void XStoryAvatarBodyPart::LoadAsset() {
    const bool isNewModel = LoadModel();
    if (transform) LoadSkinModel();
    if (isNewModel) Material_RefreshMaterialPropertyBlock();
}

void XStoryAvatarBodyPart::ForgetModel() {
    XStoryAvatarPartNew::ForgetModel();
    // With the names kept, LoadSkinModel would take the same templates for applied and skip them
    // on the next model.
    m_BodyAssetName = m_HairAssetName = m_FaceAssetName = std::nullopt;
}

void XStoryAvatarBodyPart::LoadSkinModel() {
    const auto apply = [&](const char* slot, const Ref<SceneObject>& raw, std::optional<std::string>& applied) {
        // A missing template leaves its slot as it is. An unset name equals no string, so the
        // first template goes through; later ones are compared by name, not by object.
        if (!raw || applied == raw->name()) return;
        InitSkinRendererInfo(slot, raw);
        applied = raw->name();
    };
    apply(kBodySlot, bodyAssetTemplate, m_BodyAssetName);
    apply(kHairSlot, hairAssetTemplate, m_HairAssetName);
    apply(kFaceSlot, faceAssetTemplate, m_FaceAssetName);
}

Ref<SkinnedMeshRenderer>& XStoryAvatarBodyPart::SlotOf(const std::string& rendererName) {
    if (rendererName == kHairSlot) return hairSkinnedMeshRenderer;
    if (rendererName == kFaceSlot) return faceSkinnedMeshRenderer;
    // Any name other than hair or face gets the body slot.
    return bodySkinnedMeshRenderer;
}

Ref<SkinnedMeshRenderer> XStoryAvatarBodyPart::InitSkinRendererInfo(const std::string& rendererName,
                                                                    const Ref<SceneObject>& raw) {
    const Ref<Transform> node = transform ? DirectChild(*transform, rendererName) : nullptr;
    if (!node) {
        Log::Info("XAvatarBodyPart.InitSkinRendererInfo rendererTs == null rendererName: {0}", rendererName);
        return nullptr;
    }
    const Ref<SkinnedMeshRenderer> rawRenderer = raw ? raw->GetComponentInChildren<SkinnedMeshRenderer>() : nullptr;
    if (!rawRenderer) {
        Log::Info("XAvatarBodyPart.InitSkinRendererInfo rawRenderer == null rendererName: {0}", rendererName);
        return nullptr;
    }
    Ref<SkinnedMeshRenderer>& slot = SlotOf(rendererName);
    if (!slot) slot = node->GetOrAddComponent<SkinnedMeshRenderer>();
    const Ref<SkinnedMeshRenderer> target = slot;
    target->receiveShadows = false;
    target->sharedMesh = rawRenderer->sharedMesh;
    target->set_sharedMaterials(rawRenderer->sharedMaterials());
    target->localBounds = rawRenderer->localBounds;
    // The raw root bone belongs to the template and does not move with this model, so its namesake
    // here is taken.
    if (rawRenderer->rootBone) target->rootBone = GetBone(rawRenderer->rootBone->name());
    SetLayer(node, AvatarLayer(), true);

    std::vector<Ref<Transform>> bones;
    // The children of "bones" serve only as a list of names. They are read in order because a
    // skinned mesh refers to its bones by index.
    if (const Ref<Transform> names = DirectChild(*raw->transform(), kBonesNode)) {
        for (const Ref<Transform>& name : names->children())
            if (const Ref<Transform> bone = GetBone(name->name())) bones.push_back(bone);
    } else {
        // Without that list, the names come from the bones the target renderer already holds, not
        // from the template's renderer.
        for (const Ref<Transform>& current : target->bones)
            if (current)
                if (const Ref<Transform> bone = GetBone(current->name())) bones.push_back(bone);
    }
    target->bones = std::move(bones);

    // Runs for each skin, so one LoadSkinModel that changes all three can report completion three
    // times.
    if (IsLoadComplete()) {
        InvokePartComplete();
        OnVisible();
    }
    return target;
}
