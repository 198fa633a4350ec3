#pragma once

#include "engine/base/Color.h"
#include "engine/base/Map.h"
#include "engine/reflect/Any.h"
#include "engine/scene/Behaviour.h"
#include "render/QualityManager.h"

#include <optional>

class XAvatarPart;

/// The character of map-fight entities and stories, assembled from skeletons and from meshes that are bound to them by
/// bone name. It owns the parts, relays their news, and hands its settings on to each. World entities have
/// BigWorld::XAvatar instead.
class XAvatar : public Engine::Behaviour {
public:
    enum class BoneEffQuality { None, Low, Mid, Hih };
    /// Where templates come from: the asset system, whose copies are pooled, or the built-in resources.
    enum class LoadType { AssetManagement, Resources };

    /// None and "" are different names, though neither names anything.
    using Name = std::optional<std::string>;
    using PartMap = Engine::Map<int, Ref<XAvatarPart>>;
    using PartEvent = Engine::Event<void(Ref<XAvatarPart> part)>;

    /// The only part types that mean something to the avatar; the others are the owner's to choose.
    HOST_ONLY static constexpr int kBodyType = 1;
    HOST_ONLY static constexpr int kHairType = 2;
    HOST_ONLY static constexpr const char* kXray = "Xray";

    /// The names of the custom quality levels for bone effects and for materials.
    static std::string GLOBAL_BONE_EFFECT_QUALITY;
    static std::string GLOBAL_AVATAR_QUALITY;

    /// The local player's avatar, as its owner has stored it.
    static Ref<XAvatar> main();
    static void set_main(const Ref<XAvatar>& avatar);

    /// A change of one of these fields reaches a loaded part only with its next update.
    LoadType loadType = LoadType::AssetManagement;
    bool isUI = false;
    int entityType = 0;
    /// Whether the bone-effect quality follows the global quality.
    bool isRevGlobalQualityEff = true;
    /// Without it, materials outside the interface are of low quality and lit by the custom light.
    bool materialAutoQuality = false;
    bool m_CustomLightEnabled = false;
    Engine::Color m_CustomLightColor = Engine::Color::white();
    Engine::Vector3 m_CustomLigthDirction = Engine::Vector3::down();
    /// Hexadecimal digits without "#", applied when the hair part's mesh arrives.
    std::string hairColor;

    PartEvent onSkeletonChange;
    /// Before a skeleton is released.
    PartEvent onPreSkeletionChange;
    PartEvent onMeshChange;
    /// A bone effect or an action effect has arrived.
    PartEvent onEffectChange;

    XAvatar();
    HOST_ONLY ~XAvatar() override;

    /// A part that exists takes the names and keeps its attach settings.
    Ref<XAvatarPart> AddPart(int type, const Name& skeleton, const Name& mesh, int attachPartType,
                             const std::string& attachBoneName);
    /// The part uses the objects where they are, and later releases them like loaded ones. A part that exists ignores
    /// them.
    Ref<XAvatarPart> AddPart(int type, const Ref<Engine::SceneObject>& skeleton, const Ref<Engine::SceneObject>& mesh,
                             int attachPartType, const std::string& attachBoneName);
    Ref<XAvatarPart> GetPart(int type) const;
    /// None before the first AddPart.
    Ref<PartMap> avatarParts() const { return m_AvatarParts; }
    /// Unloads and removes every part.
    void Clear();

    /// What a part tells its avatar about itself.
    void OnPreSkeletionChange(Ref<XAvatarPart> targetPart);
    void OnSkeletionChange(Ref<XAvatarPart> targetPart);
    void OnMeshChange(Ref<XAvatarPart> targetPart);
    void OnEffectChange(Ref<XAvatarPart> targetPart);

    void SetHairColor(const std::string& color) { hairColor = color; }
    /// Applies at once, even to parts that otherwise take the global light.
    void SetCustomLight(bool enabled, Engine::Vector3 dir, Engine::Color color);
    bool customLightEnabled() const { return m_CustomLightEnabled; }
    Engine::Color customLightColor() const { return m_CustomLightColor; }
    Engine::Vector3 customLigthDirction() const { return m_CustomLigthDirction; }

    /// Draws the parts with that shader in place of their own. `args` is not used.
    void SetReplacementShader(const Name& shaderName, const Engine::Any& args = {});
    /// Draws the parts with the shader whose name is theirs, or the replacement's, followed by this.
    void SetExtShaderName(const Name& extName);
    void SetGrey(bool value);
    /// While it is on, only the parts of types 0 and 1 change their shaders.
    void SetXray(bool value);
    const Name& repShaderName() const { return m_RepShaderName; }
    const Name& extShaderName() const { return m_ExtShaderName; }
    /// Always empty.
    std::string overlayShaderName() const { return {}; }

    BoneEffQuality boneEffQuality() const { return m_BoneEffQuality; }
    void set_boneEffQuality(BoneEffQuality quality);
    /// Effects come back at the quality of the settings, whatever it was before.
    void SetEffectVisible(bool visible);
    /// Applies the stored quality again, whatever the argument.
    void BoneEffectQualityChange(BoneEffQuality quality);

    bool isCastShadow() const { return m_IsCastShadow; }
    void set_isCastShadow(bool cast);

    /// Has no effect: this avatar does not fade.
    void Fade(float /*svalue*/, float /*tvalue*/, float /*duration*/) {}
    void SetVoice(const std::string& name);

    bool isDestory() const { return m_IsDestory || IsDestroyed(); }
    PROPERTY Ref<Engine::Transform> CacheTransform() const { return transform(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnGlobalQualityChange(QualityManager::QualityLevel last, QualityManager::QualityLevel current);

    void DeriveBoneEffQuality();
    /// Snapshots, since a part may call out to scripts.
    std::vector<Ref<XAvatarPart>> Parts() const;
    std::vector<Ref<XAvatarPart>> PartsAttachedTo(const XAvatarPart& target) const;
    void ShareLayerWith(const Ref<Engine::Transform>& root) const;

    Ref<PartMap> m_AvatarParts;
    BoneEffQuality m_BoneEffQuality = BoneEffQuality::None;
    Name m_RepShaderName = "";
    Name m_ExtShaderName = "";
    bool m_IsCastShadow = true;
    bool m_IsDestory = false;
};
