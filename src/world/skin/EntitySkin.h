#pragma once

#include "engine/base/Event.h"

#include <optional>
#include <string>

namespace Engine {
class CapsuleCollider;
class Transform;
} // namespace Engine

namespace BigWorld {

class GMEntity;
class XAvatar;
class XAvatarPart;

/// An entity's look: the avatar on "skins/MainAvatar" below its object, and the collider that takes its size from the
/// body's model. Both stay when the entity is released, for the next one.
///
/// `isMain` false addresses a spare avatar, which no entity has. An operation on an avatar, part or collider that is
/// missing does nothing. Failures of the listeners are logged.
class EntitySkin {
public:
    using Name = std::optional<std::string>;
    using PartEvent = Engine::Event<void(int entityId, int partType, bool isAttach, bool isMainAvatar)>;

    /// The avatar exists, still without parts: the time to describe them.
    static Engine::Event<void(int entityId)> onCreateEvent;
    static Engine::Event<void(int entityId)> onDestroyEvent;
    /// A part, or its bone effect, has been loaded or is being removed.
    static PartEvent onPartChangeEvent;
    static PartEvent onPartParticleChangeEvent;
    /// The layer of the entities' objects: GMEntityDefine's when first used.
    PROPERTY static int GMEntityLayer();
    static void set_GMEntityLayer(int layer);

    HOST_ONLY explicit EntitySkin(GMEntity& entity) : m_Entity(entity) {}
    EntitySkin(const EntitySkin&) = delete;

    /// Flags for the scripts' own use, which release clears.
    bool onCreateEventCall = false;
    bool onPartChangeEventCall = false;
    /// After this many game seconds a hidden avatar drops its models, to load them again when shown; 0 or less: never.
    float skinLeaveClearTime = -1;
    /// The game time at which it was hidden; 0 when no drop is pending.
    float skinLeaveTime = 0;

    Ref<Engine::Transform> skinNode() const { return m_SkinNode; }
    const Ref<XAvatar>& mainAvatar() const { return m_MainAvatar; }
    /// Scripts read these two, and they are always none.
    Ref<XAvatar> sparedAvatar() const { return nullptr; }
    Ref<Engine::Transform> simpleShadow() const { return nullptr; }
    const Ref<Engine::CapsuleCollider>& skinCapsuleCollider() const { return m_Capsule; }
    bool skinInitialized() const { return m_IsInitialized; }
    /// The frame in which the entity was shown without an avatar; 0 while it is hidden.
    int skinInitFrameCount() const { return m_InitFrameCount; }

    void Skin_CreateAvatar(bool isMain = true);
    /// Adds or changes a part. A name that is none stays as it is; those of the skins count only for the body. Both
    /// types are taken as bytes.
    void Skin_SetAvatarPart(int partType, const Name& skl, const Name& body, const Name& face, const Name& hair,
                            const Name& hand, const Name& leg, const Name& armor, int parentType,
                            const Name& parentBoneName, bool isMain = true);
    void Skin_UpdateAvatarPart_ParentConstraint(int partType, bool isMain = true);
    void Skin_SetAvatarPartScale(int partType, float x, float y, float z, bool isMain = true);
    /// Moves the whole avatar within the entity.
    void Skin_SetAvatarPartPosition(float x, float y, float z, bool isMain = true);
    /// -1 addresses every part.
    void Skin_SetAvatarPartVisible(int partType, bool visible, bool isMain = true);
    /// Repeated calls compound.
    void Skin_SetColliderRadiusScaling(float scale);
    /// Unloads the avatar and raises `onDestroyEvent`, as release does.
    void Skin_Clear() { Skin_Release(); }

    /// None when missing.
    HOST_ONLY Ref<XAvatar> Avatar(bool isMain = true) const;
    HOST_ONLY Ref<XAvatarPart> Part(int partType, bool isMain = true) const;

    HOST_ONLY void Skin_SetVisible(bool visible);
    HOST_ONLY void Skin_Update();
    HOST_ONLY void Skin_Release();
    HOST_ONLY void Skin_Dispose();

private:
    void ChooseCollider();
    void MakeMainAvatar();
    void Skin_InitCollider(const XAvatarPart& body);
    void Skin_OnMainAvatarPartComplete(const Ref<XAvatarPart>& part);
    void Skin_OnMainAvatarPartUninstall(const Ref<XAvatarPart>& part);
    void Skin_OnPartParticleChange(const Ref<XAvatarPart>& part, bool isAttach);

    // Beside the public flags and times before them, which each frame reads with these two.
    bool m_IsInitialized = false;
    int m_InitFrameCount = 0;
    GMEntity& m_Entity;
    Ref<Engine::Transform> m_SkinNode;
    Ref<XAvatar> m_MainAvatar;
    Ref<Engine::CapsuleCollider> m_Capsule;
};

} // namespace BigWorld
