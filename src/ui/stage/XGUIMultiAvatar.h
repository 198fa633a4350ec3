#pragma once

#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/base/Matrix4x4.h"
#include "ui/stage/XGUIAvatar.h"
#include "ui/stage/XGUIStage.h"

namespace Engine {
class PostProcessLayer;
class PostProcessVolume;
} // namespace Engine

namespace XGUI {

class XGUIPureAvatar;

/// Several characters on one display scene, each a slot (`XGUIPureAvatar`) under an index that the caller chooses.
/// The stages stand in a row at y -1000 from x -5000, apart from the single-model stages.
class XGUIMultiAvatar : public XGUIStage {
public:
    enum class ECameraType { Perspective = 0, Orthographic = 1 };

    using StageList = Engine::List<Ref<XGUIMultiAvatar>>;
    using SlotMap = Engine::Map<int, Ref<XGUIPureAvatar>>;

    /// Euler angles of a light that the stage makes for a display scene without one.
    static Engine::Vector3 lightDirction;

    /// The live stages, in the order Get handed them out.
    PROPERTY static Ref<StageList> s_XGUIAvatars();
    static Ref<XGUIMultiAvatar> Get();
    /// Clears the stage, its slots included, and pools its root; a stage that is not live is only cleared.
    static void Release(const Ref<XGUIMultiAvatar>& avatar);
    /// Puts the stages that hold a display scene in a row, 100 apart.
    static void ReCalcAvatarBounds();

    Ref<Engine::PostProcessLayer> postProcessLayer() const { return m_PostProcessLayer; }
    Ref<Engine::PostProcessVolume> postProcessVolume() const { return m_PostProcessVolume; }
    int activeBloomPlusState() const { return m_ActiveBloomPlusState; }
    void set_activeBloomPlusState(int state);
    /// Stored; each scene's arrival reads it.
    bool isAdaptCamera() const { return m_IsAdaptCamera; }
    void set_isAdaptCamera(bool adapt) { m_IsAdaptCamera = adapt; }
    /// World Euler angles of the model light that every slot takes; with a camera a write is replaced at once.
    Engine::Vector3 lightDirAngles() const { return m_LightDirAngles; }
    void set_lightDirAngles(Engine::Vector3 angles);
    /// Gets the slot's index and the part type.
    Engine::Callback<void(int index, int partType)> onAvatarPartLoadDone;

    /// 1 is orthographic, anything else perspective.
    void SetCameraType(int value);
    /// On a narrow screen, moves the camera back and its far plane out.
    void UpdateAdaptPos();
    void UpdateAvatarCustomLight() override;
    void PureAvatarLoadDone(int index, int partType);

    // Slots by index. Those that make a missing slot say so.

    /// Makes the slot.
    Ref<XGUIPureAvatar> GetPureAvatar(int index);
    /// Makes the slot.
    void SetPureAvatarInfo(const XGUIAvatar::AvatarPartInfo& partInfo, int index);
    bool GetAvatarCombination(int index) const;
    /// Makes the slot.
    void SetAvatarCombination(int index, bool iscombination);
    /// Makes the slot.
    void SetAvatarTransform(int index, Engine::Vector3 pos, Engine::Vector3 rot, Engine::Vector3 scale);
    /// Makes the slot.
    void SetAvatarUiBoneName(int index, const std::string& boneName);
    /// Makes the slot.
    void SetAvatarSpeciallyUiBoneName(int index, const std::string& boneName);
    /// Makes the slot; the drag turns its pivot.
    void SetAvatarDragTarget(const Ref<Engine::Transform>& ts, int index);
    void SetAvatarPartEffectVisible(int index, int partType, bool visible);
    void SetAvatarMulityColors(int index, uint32_t colorNum1, uint32_t colorNum2, uint32_t colorNum3);
    void SetAvatarHairColors(int index, uint32_t colorNum);
    void SetAvatarSaturation(int index, int saturation);
    void SetAvatarPlayQueue(int index, const std::string& str);
    void SetAvatarAnimTrigger(int index, int id, int tag);
    void SetAvatarAnimFloat(int index, int id, float value, int tag);
    void SetAvatarAnimInteger(int index, int id, int value, int tag);
    void SetAvatarAnimTriggerInteger(int index, int trigger, int integer, int integerValue, int tag);
    void SetAvatarAnimTriggerFloat(int index, int trigger, int integer, float floatValue, int tag);
    void SetAvatarPartScale(int index, int partType, float scaleX, float scaleY, float scaleZ);
    void SetAvatarPartFadeIn(int index, int partType);
    void ClearAvatar(int index);
    void SetAllAvatarLightDirAngles();
    void SetAllAvatarPartEffectVisible(int partType, bool visible);
    /// Takes effect when each body next completes.
    void DisableAvatarSpringBone();
    /// The slots stay.
    void ClearAllAvatar();
    void ReleaseAllAvatar();

private:
    static Ref<Engine::Transform> s_GUIAvatarRoot();
    /// A half turn about Y, for the model light.
    static const Engine::Matrix4x4 s_ArtLightEnv;

    void mAwake();
    void Clear();
    /// The slot of the index, or none.
    Ref<XGUIPureAvatar> Slot(int index) const;
    std::vector<Ref<XGUIPureAvatar>> Slots() const;

    void Restack() override { ReCalcAvatarBounds(); }
    const char* KindName() const override { return "XGUIMultiAvatar"; }
    const char* TextureName() const override { return "XGUIMultiAvatar1"; }
    void OnSceneTaken(const Ref<Engine::Transform>& scene) override;
    void OnSceneComplete() override { UpdateAdaptPos(); }
    void OnShown(bool active, bool isEx) override;
    void OnCameraCleared() override;
    void OnBloom(BloomQuality& bloom) override;
    Engine::Vector3 NewLightAngles() const override { return lightDirction; }
    void OnDestroy() override;

    Ref<Engine::PostProcessLayer> m_PostProcessLayer;
    Ref<Engine::PostProcessVolume> m_PostProcessVolume;
    int m_ActiveBloomPlusState = -1;
    bool m_IsAdaptCamera = true;
    Engine::Vector3 m_LightDirAngles;
    float m_FieldOfView = 60;
    Ref<SlotMap> m_avatarDic = New<SlotMap>();
};

} // namespace XGUI
