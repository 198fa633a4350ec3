/*
 * Keeps one part component per type in a table and passes news between them. AddPart makes or
 * finds the part and hands it instances or asset names; the part does the binding and reports each
 * new skeleton or mesh back here. Those reports go first to the parts attached to the sender and
 * then to the outside callback, so a listener finds attached parts already moved.
 */
#include "story/avatars/XStoryAvatar.h"

#include "engine/base/Strings.h"
#include "story/avatars/XStoryAvatarPart.h"

using namespace Engine;

Ref<XStoryAvatarPart> XStoryAvatar::AddPart(int type, const Ref<SceneObject>& skeleton, const Ref<SceneObject>& mesh,
                                            int attachPartType, const std::string& attachBoneName) {
    if (!m_AllParts) m_AllParts = New<PartTable>();
    Ref<XStoryAvatarPart> part = GetPart(type);
    // The attach data counts only when the part is made; a later call with the same type keeps the
    // first values. The avatar link and the attach data must be set before an instance is taken,
    // as binding reads both.
    if (!part) {
        part = sceneObject()->AddComponent<XStoryAvatarPart>();
        part->xStoryAvatar = Ref<XStoryAvatar>(this);
        m_AllParts->Set(type, part);
        part->SetPartData(type, attachPartType, attachBoneName);
    }
    const auto keyOf = [](const Ref<SceneObject>& instance) {
        return Strings::Replace(instance->name(), "Clone", ".prefab");
    };
    if (skeleton) {
        // A part destroys only what its caches hold, so an instance is cached before it is used.
        // One named "bodyClone" is filed as "body.prefab".
        part->skeletonCache()->Set(keyOf(skeleton), skeleton);
        part->InitSkeleton(skeleton);
    }
    if (mesh) {
        part->meshCache()->Set(keyOf(mesh), mesh);
        part->InitMesh(mesh);
    }
    return part;
}

Ref<XStoryAvatarPart> XStoryAvatar::AddPart(int type, const std::string& skeleton, const std::string& mesh,
                                            int attachPartType, const std::string& attachBoneName) {
    const Ref<XStoryAvatarPart> part =
        AddPart(type, Ref<SceneObject>(), Ref<SceneObject>(), attachPartType, attachBoneName);
    part->set_meshAsset(mesh);
    part->set_skeletonAsset(skeleton);
    return part;
}

Ref<XStoryAvatarPart> XStoryAvatar::GetPart(int type) const {
    const Ref<XStoryAvatarPart>* part = m_AllParts ? m_AllParts->Find(type) : nullptr;
    return part ? *part : nullptr;
}

std::vector<Ref<XStoryAvatarPart>> XStoryAvatar::Parts() const {
    std::vector<Ref<XStoryAvatarPart>> parts;
    if (m_AllParts)
        for (const auto& [type, part] : *m_AllParts) parts.push_back(part);
    return parts;
}

void XStoryAvatar::OnPreSkeletionChange(const Ref<XStoryAvatarPart>& part) {
    for (const Ref<XStoryAvatarPart>& other : Parts())
        if (other && other != part && other->attachPartType() == part->partType())
            other->OnAttachPreSkeletionChange(part);
    onPreSkeletionChange(part);
}

void XStoryAvatar::OnSkeletionChange(const Ref<XStoryAvatarPart>& part) {
    for (const Ref<XStoryAvatarPart>& other : Parts())
        if (other && other != part && other->attachPartType() == part->partType()) other->OnAttachSkeletionChange(part);
    onSkeletonChange(part);
}

void XStoryAvatar::OnMeshChange(const Ref<XStoryAvatarPart>& part) {
    onMeshChange(part);
}

void XStoryAvatar::set_isCastShadow(bool value) {
    if (value == m_IsCastShadow) return;
    m_IsCastShadow = value;
    // UpdateShadow takes "remove", hence the negation. Parts added later read the flag themselves
    // when their instances are set up.
    for (const Ref<XStoryAvatarPart>& part : Parts())
        if (part) part->UpdateShadow(!value);
}

Ref<Transform> XStoryAvatar::CacheTransform() {
    if (!m_Transform) m_Transform = transform();
    return m_Transform;
}

void XStoryAvatar::Clear() {
    for (const Ref<XStoryAvatarPart>& part : Parts())
        if (part) part->Clear();
    // Emptied last, because each part that clears its skeleton calls OnPreSkeletionChange, which
    // still looks up attached parts in the table.
    if (m_AllParts) m_AllParts->Clear();
}

void XStoryAvatar::OnDestroy() {
    Clear();
}
