#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/SceneObject.h"

namespace AssetManagement {
class AssetInternalLoader;
}
namespace Engine {
class CanvasGroup;
}

namespace BigWorld {

/// What head HUDs and scene HUDs share: an empty holder that follows an anchor, and an interface template that is
/// loaded into it on demand and fades in. A load that fails leaves the holder empty and says nothing.
///
/// A crowd's HUDs are far more than the processor's cache holds, and each cache line of a HUD that a frame touches is
/// read from memory. So what every frame reads lies in two places, each starting a cache line: in the first line, after
/// the object's header, which the update's call and reference touch anyway; and at the end, beside what the derived
/// classes read first. What the frames do not read lies between.
class HUDObject : public Engine::Counted {
public:
    /// The anchor. Without it the HUD stays where it is.
    Ref<Engine::Transform> target;

protected:
    Ref<Engine::Transform> m_Transform;
    Ref<Engine::SceneObject> m_ViewSceneObject;
    Ref<Engine::CanvasGroup> m_CanvasGroup;

public:
    /// The share of the missing opacity that is made up per second; 0 or less shows the template at once.
    float fadeSpeed;
    /// The HUD camera slot.
    int cameraIdx;
    /// The container that the registry chose, and a value for the scripts' own use, which caching resets.
    Ref<Engine::Transform> container;
    float alpha = 1;

    /// The holder.
    Ref<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
    Ref<Engine::Transform> transform() const { return m_Transform; }
    /// The copy of the template, once it has arrived.
    Ref<Engine::SceneObject> viewSceneObject() const { return m_ViewSceneObject; }
    Ref<Engine::Transform> viewTransform() const { return m_ViewTransform; }
    Ref<Engine::CanvasGroup> canvasGroup() const { return m_CanvasGroup; }
    int type() const { return m_Type; }
    /// The key in the cache.
    int guid() const { return m_Guid; }
    std::string assetName() const { return m_AssetName; }
    bool isNeedLoad() const { return m_IsNeedLoad; }
    /// Whether the second offset is used in place of the first.
    bool enabledNullOffset() const { return m_EnabledNullOffset; }
    /// The real time until which the template stays transparent; 0 for none.
    float delayShowTime() const { return m_DelayShowTime; }

    /// In the anchor's space.
    void SetOffset(float x, float y, float z) { m_Offeset = {x, y, z}; }
    void SetTargetNullOffset(float x, float y, float z) { m_TargetNullOffeset = {x, y, z}; }
    void SetCameraIdx(int slot) { cameraIdx = slot; }
    /// Real seconds from now.
    void SetDelayShowTime(float seconds);

    /// Asks for the template, unless it is there. `isNeedLoad` stays set if the HUD declines.
    virtual void LoadAsset();
    /// One frame of following and fading.
    virtual void Update() = 0;
    /// Readies the HUD for the cache. It keeps its template, or will ask again for one that was on its way.
    virtual void ReleasePool();
    /// Gives the template back and destroys the holder.
    virtual void Dispose();

    /// Moves the holder and keeps its local pose; under none it becomes a root.
    HOST_ONLY void MoveUnder(const Ref<Engine::Transform>& parent);

protected:
    HUDObject(std::string assetName, int type, int cameraIdx, float fadeSpeed);

    /// The template is in place, with its canvas group.
    virtual void OnViewCreated() = 0;
    bool CanFollow() const { return target && m_ViewSceneObject && m_Transform; }
    Ref<Engine::Transform> CameraTransform() const;
    Engine::Vector3 OffsetOr(Engine::Vector3 usual) const { return m_EnabledNullOffset ? m_TargetNullOffeset : usual; }
    /// Parallel to the camera's view plane.
    void FaceCamera(Engine::Vector3 position, const Engine::Transform& camera);
    void FadeIn();

    Ref<Engine::SceneObject> m_SceneObject;
    Ref<Engine::Transform> m_ViewTransform;
    std::string m_AssetName;
    int m_Type;
    int m_Guid = 0;

private:
    bool HasHolder() const { return m_SceneObject && !m_SceneObject->awaitsDestruction(); }
    void OnLoadComplete(Ref<AssetManagement::AssetInternalLoader> loader);
    void AbandonLoad();

    Engine::Vector3 m_TargetNullOffeset{0, 2, 0};
    /// Weak, because the loader holds this HUD until it completes.
    WeakRef<AssetManagement::AssetInternalLoader> m_AssetInternalLoader;

protected:
    // The second part of what every frame reads (see above).
    alignas(64) Engine::Vector3 m_Offeset;
    float m_DelayShowTime = 0;
    bool m_IsNeedLoad = true;
    bool m_EnabledNullOffset = false;

private:
    /// What a fade step that left its group's alpha as it was had to go on. While all of it holds, the next step
    /// would leave it as it is too, so a HUD whose fade is over does not read its group.
    struct FadeRest {
        const Engine::CanvasGroup* group = nullptr;
        float fadeSpeed = 0;
        float deltaTime = 0;
        uint64_t alphaChanges = 0;
    };
    FadeRest m_FadeRest;
};

} // namespace BigWorld
