#pragma once

#include "engine/base/List.h"
#include "engine/base/Matrix4x4.h"
#include "ui/stage/StageAnimators.h"
#include "ui/stage/XGUIStage.h"

namespace BigWorld {
class XAvatar;
class XAvatarPart;
} // namespace BigWorld
class TemplateLoader;

namespace XGUI {

/// A character shown inside a screen: one model, placed at the display scene's anchor "Avatar". The stages stack above
/// each other at x -5000, and their roots are pooled under "GUIAvatarRoot".
class XGUIAvatar : public XGUIStage {
public:
    /// Filled by scripts, one part of the model.
    struct AvatarPartInfo {
        int partType = 0;
        int attachPartType = -1;
        std::string attachBoneName;
        std::string sklAssetName;
        /// The six skins count for the body part only.
        std::string meshAssetName;
        std::string faceAssetName;
        std::string hairAssetName;
        std::string handAssetName;
        std::string legAssetName;
        std::string armorAssetName;
        /// For scripts; the stage does not read it.
        float scale = 1;
        /// Applied only when not empty.
        std::string animatorController;
        /// The part is pinned where it stands once loaded.
        bool isStaticUI = false;

        /// Gives the part its skeleton, its body's skins and its attachment. Every kind of stage starts a part so.
        HOST_ONLY void ApplyNames(const Ref<BigWorld::XAvatarPart>& part) const;
    };

    using StageList = Engine::List<Ref<XGUIAvatar>>;

    /// Euler angles of a light that the stage makes for a display scene without one.
    static Engine::Vector3 lightDirction;

    /// The live stages, in the order Get handed them out.
    PROPERTY static Ref<StageList> s_XGUIAvatars();
    /// A pooled stage or a new one.
    static Ref<XGUIAvatar> Get();
    /// Clears the stage and pools its root; a stage that is not live is only cleared.
    static void Release(const Ref<XGUIAvatar>& avatar);
    /// Stacks the stages that hold a display scene at x -5000, 50 apart.
    static void ReCalcAvatarBounds();
    /// The stages whose display scene has an active camera on its child "Camera".
    static int ReCalcAvatarNum();

    Ref<Engine::Transform> sceneRoot() const { return m_SceneRoot; }
    Ref<Engine::Transform> avatarTs() const { return m_AvatarTs; }
    PROPERTY Ref<Engine::Transform> CacheTransform() const { return m_Transform; }
    Ref<BigWorld::XAvatar> xAvatar() const { return m_XAvatar; }
    /// Kept for scripts.
    std::string uiCfgName;

    /// The model's scale is not applied.
    bool iscombination = false;
    Engine::Callback<void(int partType)> onPartLoadDone;
    /// After each placement of the model.
    Engine::Callback<void()> onPosChange;
    /// Adds or refreshes one part; `fileName` is not used.
    void SetAvatarInfo(const AvatarPartInfo& partInfo, const std::string& fileName);
    void ClearAvatar();
    /// (-999, -999, -999) takes the value from the display scene's anchor.
    Engine::Vector3 uiPosistion() const { return m_UIPosistion; }
    void set_uiPosistion(Engine::Vector3 position);
    Engine::Vector3 uiRotation() const { return m_UIRotation; }
    void set_uiRotation(Engine::Vector3 angles);
    Engine::Vector3 uiScale() const { return m_UIScale; }
    void set_uiScale(Engine::Vector3 scale);
    void SetAvatarTransform(Engine::Vector3 pos, Engine::Vector3 rot, Engine::Vector3 scale);
    void UpdateAvatarTransform();
    Ref<Engine::Transform> artAvatarTs() const { return m_ArtAvatarTs; }
    void set_artAvatarTs(const Ref<Engine::Transform>& anchor);
    std::string uiBoneName;
    /// Preferred to `uiBoneName` when the body has it.
    const std::string& uiSpeciallyBoneName() const { return m_UISpeciallyBoneName; }
    void set_uiSpeciallyBoneName(const std::string& name);
    void UpdateAvatarCustomLight() override;
    /// The part's scale relative to the model root.
    void SetPartScale(int partType, float scale);
    /// Has no effect.
    void SetOtherAvatarInfo(const std::string& info);
    INLINE_MEMBERS StageAnimators animators{s_run_tag};

    void SetDragTarget(const Ref<Engine::Transform>& ts);
    /// A template shown on "Pivot".
    const std::string& effectTemplate() const { return m_EffectTemplate; }
    void set_effectTemplate(const std::string& name);

private:
    static Ref<Engine::Transform> s_GUIAvatarRoot();
    /// A half turn about Y, for the model light.
    static const Engine::Matrix4x4 s_ArtLightEnv;
    /// The tag of the last run call, on any single-model stage.
    static int s_run_tag;

    void mAwake();
    void Clear();
    void InitXAvatar();
    void onPartComplete(Ref<BigWorld::XAvatarPart> part);
    void onPartUninstall(Ref<BigWorld::XAvatarPart> part);
    void UpdateUIBoneTransform();
    void UpdateEffect();
    void SetProjShadowCentre(bool active);

    void Restack() override { ReCalcAvatarBounds(); }
    const char* KindName() const override { return "XGUIAvatar"; }
    const char* TextureName() const override { return "XGUIAvatar1"; }
    void OnSceneTaken(const Ref<Engine::Transform>& scene) override;
    void OnSceneComplete() override;
    void OnShown(bool active, bool /*isEx*/) override { SetProjShadowCentre(active); }
    void OnSceneCleared() override { m_ArtAvatarTs = nullptr; }
    Engine::Vector3 NewLightAngles() const override { return lightDirction; }
    void OnDestroy() override;

    Ref<Engine::Transform> m_AvatarTs;
    Ref<BigWorld::XAvatar> tempAvatar;
    Ref<BigWorld::XAvatar> m_XAvatar;
    Ref<Engine::Transform> m_ArtAvatarTs;
    Ref<Engine::Transform> m_PivotTs;
    std::string m_EffectTemplate;
    Ref<TemplateLoader> m_TemplateLoader;
    std::string m_UISpeciallyBoneName;
    Engine::Vector3 m_UIPosistion = {-999, -999, -999};
    Engine::Vector3 m_UIRotation = {-999, -999, -999};
    Engine::Vector3 m_UIScale = {-999, -999, -999};
};

/// Turns its object about its own Y axis.
class XAvatarAutoRote : public Engine::Behaviour {
public:
    /// Degrees per second.
    STORED float speed = 20;

private:
    void OnUpdate() override;
};

} // namespace XGUI

/// Plays a list of animator states, each for the length of its clip.
class XGUIAvatarAnimationQueue : public Engine::Behaviour {
public:
    /// Without one, the animator on the object.
    WeakRef<Engine::Animator> animation;

    /// "prefix|state|state"; each state plays for the length of the clip prefix_state, and a state without one is
    /// skipped after a frame.
    void PlayAnimation(const std::string& wait);

private:
    Engine::Routine PlayQueue(std::string wait);
    void OnDisable() override { StopRoutine(m_Queue); }

    Engine::RoutineHandle m_Queue;
};
