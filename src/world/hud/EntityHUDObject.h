#pragma once

#include "engine/base/Matrix4x4.h"
#include "world/hud/HUDObject.h"

namespace Engine {
class Camera;
class Image;
} // namespace Engine
namespace XGUI {
class XImage;
class XMeshText;
} // namespace XGUI

namespace BigWorld {

class GMEntity;

/// The name plate, health bar or speech bubble over an entity. In 3D it hangs at a bone and faces the camera; in 2D it
/// lies where that bone appears on a screen canvas. docs/world.md says what its template may contain.
class EntityHUDObject : public HUDObject {
public:
    /// The scale per unit of depth, and the largest scale, in 3D.
    static float SIZE_THRESHOLD;
    SCRIPT_NAME("SIZE_MAX") static float s_SizeMax;
    /// For the scripts' own use, like `autoSize` and `minSize`.
    static float FADE_DISTANCE, FADE_THRESHOLD;

    EntityHUDObject(const std::string& assetName, int type, int cameraIdx = 0);

    // The fields that every frame reads come first, beside the base class's (see HUDObject).
    /// -1 in the cache.
    int entityId = 0;
    bool is2DHUD = false;

    /// It loads and shows only while both the scripts and the HUD budget allow it.
    bool isVisible() const { return m_IsVisible; }
    bool isCullingVisible() const { return m_IsCullingVisible; }
    bool IsVisible() const { return m_IsVisible && m_IsCullingVisible; }
    void SetVisible(bool visible);
    void SetCullingVisible(bool visible);
    /// Parks a hidden HUD far aside.
    void RefreshVisible();

    /// No name means the default bone, and "" the entity's root. A missing bone gives the root and the second offset,
    /// so scripts call this again once the avatar has loaded. The part type -1 is the body.
    void SetTargetBoneName(const std::optional<std::string>& boneName, int partType = -1);
    /// A bone that another part than the body lacks is replaced by the body's default bone.
    Ref<Engine::Transform> TryGetVaildHUDBone(const Ref<GMEntity>& entity, int partType,
                                              const std::string& boneName) const;

    /// The bar's nodes; each is none when the template lacks it.
    Ref<XGUI::XImage> progressImg() const { return m_ProgressImg; }
    Ref<XGUI::XImage> progressTweenImg() const { return m_ProgressTweenImg; }
    Ref<Engine::Image> progressHitImg() const { return m_ProgressHitImg; }
    Ref<Engine::Transform> progressHitTs() const;
    float progressWidth() const { return m_ProgressWidth; }
    float progressTweenSpeed() const { return kTrailSpeed; }
    /// The fraction that the bar shows; -1 after caching.
    float hpValue() const { return m_HpValue; }
    /// With `isTween` the trailing fill eases to the value. A value set before the template has arrived shows with it.
    void SethpBarValue(float value, bool isTween);
    /// The sprites of the fill and of the trailing fill; "" leaves one as it is.
    void SethpBarAsset(const std::string& assetName = "", const std::string& assetName2 = "");

    /// Binds, once, the text that shows the distance to the local player. Paths start at the template's root.
    void SetDistancetxt(const std::string& txtpath);
    Ref<XGUI::XMeshText> distanceTxt() const { return m_DistanceTxt; }
    void SetNodeAlpha(const std::string& path, float alpha);
    /// `time` is that of a whole fade from 0 to 1. A node is active while it can be seen.
    void SetNodeFade(const std::string& path, float alpha, float time);
    /// The holder's parent, if that has a rectangle. The first one found is kept.
    Ref<Engine::Transform> GetParentRTS();

    void LoadAsset() override;
    void Update() override;
    void ReleasePool() override;
    void Dispose() override;

private:
    static constexpr float kTrailSpeed = 5;

    void OnViewCreated() override;
    void Update_3D();
    void Update_2D();
    Ref<Engine::Transform> RootOfHiddenBody(float height);
    /// Whether the entity is hidden for a reason that hides its bones too.
    bool IsBodyHidden();
    /// CanFollow, without reading the anchor and the template again while no object has been destroyed since.
    bool CanStillFollow();
    /// The anchor's world matrix, through the slot of its pose kept in `m_AnchorSlot`. Only after CanStillFollow.
    const Engine::Matrix4x4& AnchorMatrix();
    Engine::Vector3 GetScreenPos(Engine::Vector3 position, Engine::Vector3 offset);
    void ShowHp(float value, bool isTween);
    void EaseTrail();
    void CalculateDistance();
    Ref<Engine::CanvasGroup> GroupAt(const std::string& path) const;

    // Every frame reads these.
    bool m_IsVisible = true;
    bool m_IsCullingVisible = false;
    float m_HpValue = 1;
    Ref<XGUI::XImage> m_ProgressTweenImg;
    Ref<XGUI::XMeshText> m_DistanceTxt;
    /// Whether the entity's body was hidden when it was last looked up, and what that rested on. While all of it holds,
    /// so does the answer, and the entity is not looked up: a crowd's entities are far more than the processor's cache
    /// holds, and the lookup read two cache lines of the entity and wrote one for each HUD in every frame.
    struct BodyLook {
        uint64_t mapVersion = 0;
        uint64_t visibleTagChanges = 0;
        int entityId = 0;
        bool isKnown = false;
        bool isHidden = false;
    };
    BodyLook m_BodyLook;
    /// The anchor and the template as they last passed CanFollow, and how many objects had been destroyed by then.
    /// While all of it holds, both still pass, and their objects are not read for it. The holder is tested as before:
    /// the update writes its pose anyway.
    struct FollowCheck {
        const Engine::Counted* target = nullptr;
        const Engine::Counted* view = nullptr;
        uint64_t destructions = 0;

        bool operator==(const FollowCheck&) const = default;
    };
    FollowCheck m_FollowCheck;

public:
    bool autoSize = true;
    float minSize = 0.3f;
    /// The game time, in whole seconds, at which it was cached; -1 in use.
    int cacheTime = -1;
    /// In 2D, the camera of the canvas and the one that sees the entity.
    Ref<Engine::Camera> UICamera;
    Ref<Engine::Camera> SceneCamera;

private:
    float m_ProgressWidth = 0;
    Ref<XGUI::XImage> m_ProgressImg;
    Ref<Engine::Image> m_ProgressHitImg;
    Ref<Engine::Transform> m_ParentRts;
    /// Where the anchor's pose lies, found again once the follow check or the slots (`TransformArrays::generation`)
    /// change: reading the pose then reads no line of the anchor's object, which nothing else of a crowd's frame needs.
    struct AnchorSlot {
        int32_t slot = -1;
        uint32_t generation = 0;
    };
    AnchorSlot m_AnchorSlot;
};

} // namespace BigWorld
