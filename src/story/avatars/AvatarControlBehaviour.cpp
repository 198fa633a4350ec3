/*
 * Builds a story avatar from a list of part records and swaps parts on it later. UpdateAvatar
 * makes a new avatar and runs each record through ApplyPart, HandRigOver and the loading of its
 * effect. OnAddPart merges one item into the records and applies it to the avatar that
 * UpdateAvatar made, so UpdateAvatar has to come first.
 */
#include "story/avatars/AvatarControlBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Layers.h"

using namespace Engine;

namespace {

constexpr const char* kAvatarLayer = "UIModel";

// Handing in the object already in use leaves it visible.
void HideReplaced(const Ref<SceneObject>& previous, const Ref<SceneObject>& next) {
    if (previous && previous != next) previous->SetActive(false);
}

} // namespace

Ref<Transform> AvatarControlBehaviour::PartParentOf(int type) const {
    // A missing map, a missing entry and an entry that holds null all give null.
    const Ref<Transform>* node = partParent ? partParent->Find(type) : nullptr;
    return node && *node ? *node : nullptr;
}

void AvatarControlBehaviour::UpdateAvatar() {
    m_Avatar = New<XStoryAvatarNew>();
    m_Avatar->director = director;
    // The loop runs over a copy, so a change to avatarParts during the build cannot invalidate the
    // iteration.
    for (const Ref<AvatarPartInfo>& record : std::vector<Ref<AvatarPartInfo>>(avatarParts)) {
        if (!record) continue;
        if (parent) {
            m_Avatar->mTransform = parent->transform();
            parent->set_layer(Layers::Find(kAvatarLayer));
        }
        const Ref<XStoryAvatarPartNew> part = ApplyPart(*record);
        // A part without a model has no animator to take a rig from, but its effect is still
        // loaded.
        if (part->transform) HandRigOver(*record, *part);
        part->LoadModelEffect();
    }
}

Ref<XStoryAvatarPartNew> AvatarControlBehaviour::ApplyPart(const AvatarPartInfo& record) {
    const Ref<XStoryAvatarPartNew> part = m_Avatar->AddPart(record.ptype);
    part->parentPartType = record.attType;
    part->parentBoneName = record.attBoneName;
    if (record.sklTemplate) part->assetTemplate = record.sklTemplate;
    if (record.boneEffectTemplate) part->boneEffectAssetTemplate = record.boneEffectTemplate;
    // The cast gives null for a part of another class, and the record's body, face and hair are
    // then passed over.
    if (auto* body = dynamic_cast<XStoryAvatarBodyPart*>(part.get())) {
        if (record.bodyTemplate) body->bodyAssetTemplate = record.bodyTemplate;
        if (record.faceTemplate) body->faceAssetTemplate = record.faceTemplate;
        if (record.hairTemplate) body->hairAssetTemplate = record.hairTemplate;
    }
    // Marked after the templates are in place, so that a rebuild finds the new ones.
    part->SetDirty();
    return part;
}

// The model's own animator hands its rig to the one that the story drives: the root's for the body, the part
// node's for the others.
void AvatarControlBehaviour::HandRigOver(const AvatarPartInfo& record, XStoryAvatarPartNew& part) const {
    Ref<Animator> receiver;
    if (record.ptype == Body) {
        if (parent) receiver = parent->GetComponent<Animator>();
    } else if (const Ref<Transform> node = PartParentOf(record.ptype)) {
        receiver = node->GetComponent<Animator>();
    }
    const Ref<Animator> own = part.transform->GetComponent<Animator>();
    // If both were the same animator, the last step would switch off the very one that the story
    // drives.
    if (!receiver || !own || receiver == own) return;
    receiver->set_rig(own);
    own->set_enabled(false);
}

// `item` must not be null, as it is dereferenced unchecked. Its ptype decides between a new record
// and a merge into the first record of that type.
Ref<XStoryAvatarPartNew> AvatarControlBehaviour::OnAddPart(const Ref<AvatarPartInfo>& item) {
    if (!m_Avatar) Fail("the avatar has not been built");
    const auto same =
        std::ranges::find_if(avatarParts, [&](const Ref<AvatarPartInfo>& r) { return r && r->ptype == item->ptype; });
    if (same == avatarParts.end()) {
        avatarParts.push_back(item);
    } else {
        // None keeps what the record holds, so that the model in use can still be hidden when it is replaced.
        AvatarPartInfo& record = **same;
        // The exchange stores the new template and returns the old one, so the record is already
        // up to date when the old model is hidden.
        if (item->sklTemplate) HideReplaced(std::exchange(record.sklTemplate, item->sklTemplate), item->sklTemplate);
        if (item->boneEffectTemplate)
            HideReplaced(std::exchange(record.boneEffectTemplate, item->boneEffectTemplate), item->boneEffectTemplate);
        if (item->bodyTemplate) record.bodyTemplate = item->bodyTemplate;
        if (item->hairTemplate) record.hairTemplate = item->hairTemplate;
        if (item->faceTemplate) record.faceTemplate = item->faceTemplate;
    }
    // The item is applied here, not the merged record; a template that it lacks is not assigned to
    // the part.
    const Ref<XStoryAvatarPartNew> part = ApplyPart(*item);
    part->LoadModelEffect();
    return part;
}
