/*
 * Looks up a part of an entity's avatar through EntitySkin and reads or changes one thing on it,
 * such as a bone, a component or the material. The part is fetched afresh on each call that needs
 * one, so no reference to a removed part is held here. Some lookups pass the type through OrBody
 * first, while the others hand it on unchanged. The capsule on a part's model also serves as the
 * measure for the entity's own collider.
 */
#include "world/skin/EntityParts.h"

#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarPart.h"
#include "engine/physics/CharacterController.h"
#include "world/GMEntityManager.h"
#include "world/skin/EntitySkin.h"
#include "world/skin/ModelCapsule.h"

using namespace Engine;

namespace BigWorld {
namespace {

// Translates only -1; a type of 3 stays 3.
int OrBody(int partType) {
    return partType == -1 ? XAvatar::bodyType : partType;
}

// Takes a null model too, so the result of Model can be passed straight in and one test of the
// component covers a missing part, model and component.
template <class T> Ref<T> ComponentOn(const Ref<Transform>& model) {
    return model ? model->GetComponent<T>() : nullptr;
}

} // namespace

// Does not translate -1. A caller that wants it to mean the body applies OrBody first.
Ref<Transform> EntityParts::Model(int partType, bool isMainAvatar) const {
    const Ref<XAvatarPart> part = m_Entity.skin().Part(partType, isMainAvatar);
    return part ? part->transform() : nullptr;
}

Ref<XAvatarPart> EntityParts::Utility_GetPartByType(int partType, bool isMainAvatar) const {
    return m_Entity.skin().Part(OrBody(partType), isMainAvatar);
}

Ref<Transform> EntityParts::Utility_GetBoneByPart(int partType, const std::string& boneName, bool isMainAvatar) const {
    const Ref<XAvatarPart> part = Utility_GetPartByType(partType, isMainAvatar);
    // The model is tested before the bone is searched, because a part can be there without one.
    return part && part->transform() ? part->GetBone(boneName) : nullptr;
}

Ref<Transform> EntityParts::Utility_GetBoneByPartEx(int partType, const std::string& boneName,
                                                    const std::string& fallBackBoneName, bool isMainAvatar) const {
    // The second search runs only when the first found nothing, and not at all for an empty
    // fallback name.
    if (Ref<Transform> bone = Utility_GetBoneByPart(partType, boneName, isMainAvatar)) return bone;
    return fallBackBoneName.empty() ? nullptr : Utility_GetBoneByPart(partType, fallBackBoneName, isMainAvatar);
}

void EntityParts::Utility_DestoryPartComponent(int partType, const std::string& component, bool isMainAvatar) {
    const Ref<Transform> model = Model(OrBody(partType), isMainAvatar);
    if (const Ref<Component> found = model ? model->GetComponent(component) : nullptr) found->Destroy();
}

Ref<Component> EntityParts::Utility_TryGetPartComponent(int partType, const Type& type, bool isMainAvatar) {
    const Ref<Transform> model = Model(OrBody(partType), isMainAvatar);
    return model ? model->GetOrAddComponent(type) : nullptr;
}

void EntityParts::Utility_SetPartMaterial(int partType, const std::string& materialName, bool isMainAvatar) {
    if (const Ref<XAvatarPart> part = Utility_GetPartByType(partType, isMainAvatar)) part->SetMaterial(materialName);
}

void EntityParts::Utility_SetPartShadow(int partType, bool hide, bool isMainAvatar) {
    if (const Ref<XAvatarPart> part = Utility_GetPartByType(partType, isMainAvatar))
        m_Entity.skin().Avatar()->SetPartShadowVisible(part, hide);
}

// A part that has been added but has no model yet counts as missing.
bool EntityParts::Utility_IsPartExist(int partType, bool isMainAvatar) const {
    return bool(Model(partType, isMainAvatar));
}

bool EntityParts::Utility_IsPartVisible(int partType, bool isMainAvatar) const {
    const Ref<XAvatarPart> part = m_Entity.skin().Part(partType, isMainAvatar);
    return part && part->visible && part->transform();
}

void EntityParts::Utility_SetPartColliderEnalbed(int partType, bool enabled, bool isMainAvatar) {
    if (const auto collider = ComponentOn<Collider>(Model(partType, isMainAvatar))) collider->set_enabled(enabled);
}

float EntityParts::Utility_GetSkinRadiusByPart(int partType, bool isMainAvatar) const {
    const auto capsule = ComponentOn<CapsuleCollider>(Model(partType, isMainAvatar));
    // Only the local y scale counts, not x, z or the scale of the parents: a radius of 0.5 at a y
    // scale of 2 gives 1.
    return capsule ? capsule->radius() * capsule->transform()->localScale().y : 0;
}

void EntityParts::Utility_SyncColliderByPart(int partType, bool isMainAvatar) {
    const auto model = ComponentOn<CapsuleCollider>(Model(partType, isMainAvatar));
    if (!model) return;
    // The controller takes precedence; the capsule is resized only when the entity has no
    // controller.
    if (m_Entity.controller())
        FitToModel(*m_Entity.controller(), *model);
    else if (m_Entity.skin().skinCapsuleCollider())
        FitToModel(*m_Entity.skin().skinCapsuleCollider(), *model);
}

// Prefers the controller, as Utility_SyncColliderByPart does, so it reads the collider which that
// method writes. No scale is applied.
float EntityParts::Utility_GetMainSkinRadius() const {
    if (m_Entity.controller()) return m_Entity.controller()->radius();
    return m_Entity.skin().skinCapsuleCollider() ? m_Entity.skin().skinCapsuleCollider()->radius() : 0;
}

// Measures between the two origins without subtracting radii: (0, 0, 0) and (3, 0, 4) are 5 apart.
float EntityParts::Utility_Distance(int entityId) const {
    const Ref<GMEntity> other = GMEntityManager::GetEntity(entityId);
    return other ? Vector3::Distance(m_Entity.transform()->position(), other->transform()->position()) : 0;
}

} // namespace BigWorld
