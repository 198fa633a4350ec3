/*
 * Spreads the children of an effect holder over a skeleton. InitBones records the children by bone
 * name while they still hang under the holder, and AttachBone uses that record on each call, so
 * the same children can move on to another skeleton's bones later.
 */
#include "story/avatars/XStoryAvatarBoneEffect.h"

#include "core/EngineExtension.h"
#include "engine/base/Strings.h"

using namespace Engine;

namespace {

constexpr std::string_view kBoneEffectSuffix = "_boneeff";

std::string BoneNameOf(const std::string& childName) {
    return Strings::Replace(childName, kBoneEffectSuffix, "");
}

} // namespace

void XStoryAvatarBoneEffect::InitBones() {
    if (m_BoneEffects) return;
    m_CacheTransform = transform();
    m_BoneEffects = New<Map<std::string, Ref<Transform>>>();
    for (const Ref<Transform>& child : m_CacheTransform->GetChildren()) {
        const std::string key = BoneNameOf(child->name());
        // When two children reduce to the same bone name, the first is kept; the other never
        // enters the map and stays under the holder.
        if (!m_BoneEffects->ContainsKey(key)) m_BoneEffects->Set(key, child);
    }
}

void XStoryAvatarBoneEffect::AttachBone(const Ref<Map<std::string, Ref<Transform>>>& bones, int layer) {
    RequireAlive();
    InitBones();
    // Comes before the moves, while children not yet attached can still be reached from the
    // holder.
    SetLayer(transform(), layer, true);
    for (const auto& [name, child] : *m_BoneEffects) {
        if (!child) continue;
        const Ref<Transform>* bone = bones ? bones->Find(name) : nullptr;
        if (bone && *bone) {
            if (!child->sceneObject()->activeSelf()) child->sceneObject()->SetActive(true);
            SetParentEx(child, *bone);
        } else {
            // The child stays where it is and in the map, so a later call that finds its bone
            // shows it again.
            child->sceneObject()->SetActive(false);
        }
    }
}

void XStoryAvatarBoneEffect::SetParentEx(const Ref<Transform>& t, const Ref<Transform>& parent) {
    const Vector3 position = t->localPosition();
    const Vector3 scale = t->localScale();
    const Vector3 angles = t->localEulerAngles();
    t->SetParent(parent);
    t->set_localPosition(position);
    t->set_localScale(scale);
    t->set_localEulerAngles(angles);
}

void XStoryAvatarBoneEffect::SetLayer(const Ref<Transform>& t, int layer, bool allChild) {
    EngineExtension::SetLayer(t, layer, allChild);
}

void XStoryAvatarBoneEffect::OnDestroy() {
    if (m_BoneEffects) m_BoneEffects->Clear();
}
