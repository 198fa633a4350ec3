#pragma once

#include "avatar/entity/XAvatar.h"
#include "engine/base/Event.h"

#include <map>
#include <vector>

namespace Engine {
class Animator;
}

namespace RUdar::Scene {

/// The holder of a map-fight entity's character models: it takes them from the scene-object pool, shows one at a
/// time (model types count from 1), sends part loads to the shown model and calls the requester back once the part is
/// in place. Every part operation goes to the shown model.
class EtAvatarAgent : public Engine::Counted {
public:
    using Vector3 = Engine::Vector3;
    using Call = Engine::Callback<void()>;
    using PartCall = Engine::Callback<void(int partType)>;

    /// The replacement shader of SetYinYang.
    static constexpr const char* kYinYangShader = "X_Shader/C_Charactar/YinYang";

    /// Set when the entity was reset: completions of script requests made before are dropped.
    bool isResetEx = false;
    std::string entityName;
    std::string m_combineID;

    EtAvatarAgent(const Ref<Engine::Transform>& pt, int eyType);

    /// The holder under which the models sit.
    Ref<Engine::Transform> parent() const { return m_parent; }
    std::vector<Ref<XAvatar>> avatars() const { return m_avatars; }
    int model_type() const { return m_modelType; }
    bool bVisible() const { return m_bVisible; }

    /// Makes one more model.
    HOST_ONLY void ProductAvatar();
    /// Shows model `type` and hides and clears the others; false when it was shown already.
    virtual bool ShowModel(int type);
    Ref<XAvatar> GetCurAvatar() const { return curAvatar; }
    Ref<Engine::Transform> GetCurAvatarTransfrom() const;
    int entityType() const { return m_entityType; }
    /// 0, the local player, publishes the first model as the main avatar.
    void set_entityType(int type);

    /// Loads a part and calls back once it is in place, unless the entity is reset meanwhile.
    void LoadPartAsyncLua(int type, const std::string& skeleton, const std::string& mesh, int attachPartType,
                          const std::string& attachBoneName, const Call& skeletoncomplete);
    /// The same without the reset test. A name that the asset system does not list is logged and loads nothing.
    HOST_ONLY void LoadPartAsync(int type, const std::string& skeleton, const std::string& mesh, int attachPartType,
                                 const std::string& attachBoneName, const Call& skeletoncomplete);
    /// The part has loaded an asset of that name.
    bool HadPart(int type, const std::string& pName) const;
    bool DonePart(int type) const;
    /// Unloads the part and drops the callbacks that wait for it.
    virtual void RemovePart(int type);
    Ref<XAvatarPart> GetPart(int type) const;
    Ref<Engine::Transform> GetBone(int type, const std::string& boneName) const;
    /// The mesh, else the skeleton.
    Ref<Engine::Transform> GetPartTransform(int type) const;
    Ref<Engine::Transform> GetPartSkeleteon(int type) const;
    /// Of the skeleton, else the mesh; added when missing.
    Ref<Engine::Animator> GetPartAnimator(int type) const;
    /// The scale relative to the entity's root, whatever the holder and the model carry.
    void SetPartScale(int tParty, float x, float y, float z);
    float GetPartScale(int tParty, OUT float& y, OUT float& z) const;
    void UpdateBones();

    void SetLocalScale(float x, float y, float z);
    void SetLocalPosition(float x, float y, float z);
    virtual void SetVisible(bool bol);
    /// Applied when the hair's mesh next arrives.
    void SetHairColor(const std::string& color);
    /// Applied at once to a loaded hair part.
    void ChangeHairColor(const std::string& color);
    /// None: the parts' own shaders.
    void SetReplacementShader(const std::optional<std::string>& shaderName);
    void SetYinYang(bool value);
    bool isXray() const;
    void set_isXray(bool value);
    bool isCastShadow() const;
    void set_isCastShadow(bool value);
    void Fade(float svalue, float tvalue, float duration);
    void UpdateBoneEffQuality();
    void SetAvatarMaterialQualtiyAuto(bool bol);

    PartCall onPreSkeletonChange() const { return lua_PreSkeletonChange; }
    void set_onPreSkeletonChange(const PartCall& callback) { lua_PreSkeletonChange = callback; }
    PartCall onMeshChanged() const { return lua_MeshChanged; }
    void set_onMeshChanged(const PartCall& callback) { lua_MeshChanged = callback; }

    /// What the models report.
    HOST_ONLY void OnMeshDone(Ref<XAvatarPart> part);
    HOST_ONLY void OnSkeletonDone(Ref<XAvatarPart> part);
    HOST_ONLY void OnPreSkeletionDone(Ref<XAvatarPart> part);

    /// Marks the entity as reset; the loads go on.
    virtual void ResetEx();
    /// Gives the models back to the pool; the agent is not used afterwards.
    virtual void Reset();
    /// Reset, and lets go of the holder and the shown model.
    void Clean();

protected:
    struct EtACall {
        int type = 0;
        XAvatar::Name path;
        Engine::Event<void()> fun;
    };
    using Waiting = std::map<int, EtACall>;

    bool ShowBaseModel(int type);
    static void Wait(Waiting& waiting, int type, const std::string& path, const Call& fun);
    static void Finish(Waiting& waiting, const Ref<XAvatarPart>& part, const XAvatar::Name& wanted);

    Ref<Engine::Transform> m_parent;
    std::vector<Ref<XAvatar>> m_avatars;
    Ref<XAvatar> curAvatar;
    Waiting m_SkeletonChanged;
    Waiting m_meshChanged;
    PartCall lua_PreSkeletonChange;
    PartCall lua_MeshChanged;
    int m_entityType = -1;
    bool m_bVisible = true;
    int m_modelType = -1;
    /// The models went back to the pool once; they must not go twice.
    bool m_Released = false;
};

} // namespace RUdar::Scene
