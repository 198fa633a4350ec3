#pragma once

#include "engine/scene/Transform.h"

namespace BigWorld {

class GMEntity;
class XAvatarPart;

/// Questions about the parts of an entity's avatar, and small changes to them. Without the avatar, the part or its
/// model, each does nothing and gives none, false or 0.
class EntityParts {
public:
    HOST_ONLY explicit EntityParts(GMEntity& entity) : m_Entity(entity) {}
    EntityParts(const EntityParts&) = delete;

    /// For these, the part type -1 means the body.
    Ref<XAvatarPart> Utility_GetPartByType(int partType, bool isMainAvatar = true) const;
    Ref<Engine::Transform> Utility_GetBoneByPart(int partType, const std::string& boneName,
                                                 bool isMainAvatar = true) const;
    Ref<Engine::Transform> Utility_GetBoneByPartEx(int partType, const std::string& boneName,
                                                   const std::string& fallBackBoneName = "",
                                                   bool isMainAvatar = true) const;
    void Utility_DestoryPartComponent(int partType, const std::string& component, bool isMainAvatar = true);
    /// Adds the component when the model has none.
    Ref<Engine::Component> Utility_TryGetPartComponent(int partType, const Engine::Type& type,
                                                       bool isMainAvatar = true);
    void Utility_SetPartMaterial(int partType, const std::string& materialName, bool isMainAvatar = true);
    void Utility_SetPartShadow(int partType, bool hide = true, bool isMainAvatar = true);

    /// For these, -1 is no part.
    bool Utility_IsPartExist(int partType, bool isMainAvatar = true) const;
    bool Utility_IsPartVisible(int partType, bool isMainAvatar = true) const;
    void Utility_SetPartColliderEnalbed(int partType, bool enabled, bool isMainAvatar = true);
    /// The radius of the capsule on the part's model, at the model's scale.
    float Utility_GetSkinRadiusByPart(int partType, bool isMainAvatar = true) const;
    /// Gives the entity's collider the size of that capsule.
    void Utility_SyncColliderByPart(int partType, bool isMainAvatar = true);
    /// The root of the part's model.
    HOST_ONLY Ref<Engine::Transform> Model(int partType, bool isMainAvatar = true) const;

    /// The radius of the entity's own collider.
    float Utility_GetMainSkinRadius() const;
    /// 0 when there is no such entity.
    float Utility_Distance(int entityId) const;

private:
    GMEntity& m_Entity;
};

} // namespace BigWorld
