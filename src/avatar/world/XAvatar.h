#pragma once

#include "avatar/world/AvatarMaterialEffects.h"
#include "core/DictionaryExt.h"
#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

class XProjShadow;

namespace BigWorld {

class AvatarQuality;
class XAvatarPart;

/// The character model of world entities and interface stages: a table of parts by type, and a queue that loads the
/// changed ones, one at a time, while the component is enabled. docs/avatars.md says what its content must look like.
class XAvatar : public Engine::Behaviour {
public:
    enum class AvatarType { UI, Scene };
    enum class SkinQuality { Normal, Low, High };
    enum class MaterialQuality { Low, Normal };
    enum class EffectQuality { None = 0, Low = 2, Mid = 3, High = 4 };
    enum class ShadowQuality { None, Low, Mid, High };
    enum class DecorateQuality { Invalid, Low, Normal };

    /// A member of one of the three groups of decorations.
    struct DecorateQualityInfo {
        DecorateQualityInfo() = default;
        DecorateQualityInfo(int partType, bool canHide) : partType(partType), canHide(canHide) {}
        DecorateQualityInfo(int partType, int cullingGroupIndex, bool canHide)
            : partType(partType), canHide(canHide), cullingGroupIndex(cullingGroupIndex) {}

        int partType = 0;
        bool canHide = false;
        int cullingGroupIndex = 0;
    };

    using PartTable = DictionaryExt<int, Ref<XAvatarPart>>;
    using TagMap = Engine::Map<int, int>;

    /// Stands for every part where an operation takes a part type.
    HOST_ONLY static constexpr int kEveryPart = -1;

    /// The numbers of the part types, which scripts may change for all avatars.
    static int bodyType, mountType, rWeapon, lWeapon, wingsType, ornamentType, cloakType, waistType, braceletType,
        horcruxType, footprint, soul, body2Type, scoopType;
    /// The animation tag bit of each part type that has one.
    static Ref<TagMap> typeToTag();
    static void set_typeToTag(const Ref<TagMap>& tags);

    XAvatar();
    HOST_ONLY ~XAvatar() override;

    /// A listener's failure is logged and goes no further.
    Engine::Event<void(Ref<XAvatarPart> part)> onPartComplete;
    /// Raised while the part still holds the model.
    Engine::Event<void(Ref<XAvatarPart> part)> onPartUninstall;
    /// The part's bone effect has been loaded (true) or is being removed.
    Engine::Event<void(Ref<XAvatarPart> part, bool loaded)> onPartParticle;

    /// For the parts' renderers when they load; -1 for the layer of the avatar's object.
    int layer = -1;
    AvatarType avatarType = AvatarType::Scene;

    INLINE_MEMBERS AvatarMaterialEffects effects{*this};
    INLINE_MEMBERS std::unique_ptr<AvatarQuality> quality;

    /// In the order they were added; none before the first.
    Ref<PartTable> avatarParts() const { return m_Parts; }
    /// In the order they were first marked; none before the first.
    Ref<PartTable> waitLoadParts() const { return m_WaitingParts; }
    Ref<Engine::Transform> cacheTransform() const { return transform(); }
    /// None unless the queue is being worked through.
    std::optional<Engine::RoutineHandle> loadRoutine() const;

    /// The part of that type, made when missing: an XAvatarBodyPart for `bodyType`. Loads nothing.
    Ref<XAvatarPart> AddPart(int type);
    Ref<XAvatarPart> GetPart(int type) const;
    /// The parts of that type, or all, as a snapshot.
    HOST_ONLY std::vector<Ref<XAvatarPart>> Parts(int partType = kEveryPart) const;
    /// Queues the part, unless it is queued or does not exist.
    void SetPartDirty(int type);

    /// Stops loading, unloads everything and forgets all names. The parts stay in the table.
    void Clear();
    /// Unloads every model, keeps the names and queues the parts again.
    void FakeClear();

    void SetPartVisible(int partType, bool visible);
    void SetPartEffectVisible(int partType, bool visible);
    /// On an interface avatar, cross-fades from the part's previous body skin to the present one.
    void SetAvatarPartFadeIn(int partType);
    void SetPartShadowVisible(const Ref<XAvatarPart>& part, bool hide);
    Ref<XProjShadow> GetProjShadow() const;
    HOST_ONLY int RendererLayer() const { return layer == -1 ? owner().layer() : layer; }

    /// The parts' reports about themselves.
    void OnPartComplete(Ref<XAvatarPart> part);
    void OnPartUninstall(Ref<XAvatarPart> part);
    void OnPartParticle(Ref<XAvatarPart> part, bool value);

private:
    void OnEnable() override { ActivedLoadRoutine(); }
    void OnDisable() override { m_LoadRoutine.Stop(); }
    void OnDestroy() override;

    void ActivedLoadRoutine();
    Engine::Routine LoadRoutine();
    void AbandonQueue();

    Ref<PartTable> m_Parts;
    Ref<PartTable> m_WaitingParts;
    Engine::RoutineHandle m_LoadRoutine;
};

} // namespace BigWorld
