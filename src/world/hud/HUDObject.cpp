/*
 * Gives a HUD its holder at construction and fills it with a template once the load completes.
 * LoadAsset leads through OnLoadComplete to the derived class's OnViewCreated, and FadeIn then
 * raises the canvas group's alpha step by step. ReleasePool keeps the loaded view but makes it
 * transparent, while Dispose gives up both view and holder. At most one load is tracked at a time,
 * and abandoning it also removes its listener.
 */
#include "world/hud/HUDObject.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "world/hud/HUDRegistry.h"

namespace BigWorld {

using namespace AssetManagement;
using namespace Engine;

HUDObject::HUDObject(std::string assetName, int type, int cameraIdx, float fadeSpeed)
    : fadeSpeed(fadeSpeed), cameraIdx(cameraIdx), m_SceneObject(SceneObject::Create()),
      m_AssetName(std::move(assetName)), m_Type(type) {
    m_Transform = m_SceneObject->transform();
}

void HUDObject::SetDelayShowTime(float seconds) {
    m_DelayShowTime = Time::realtimeSinceStartup() + seconds;
}

void HUDObject::LoadAsset() {
    // Cleared even when no load starts, and not set again by a failed load, so the flag does not
    // ask for a retry.
    m_IsNeedLoad = false;
    if (m_AssetName.empty() || m_ViewSceneObject) return;
    AbandonLoad();
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(m_AssetName);
    WhenLoaded(loader, {this, &HUDObject::OnLoadComplete});
    m_AssetInternalLoader = loader;
}

void HUDObject::OnLoadComplete(Ref<AssetInternalLoader> loader) {
    // An earlier listener of the same load may have cached or removed this HUD.
    if (m_AssetInternalLoader != loader) return;
    m_AssetInternalLoader.Reset();
    if (!loader->Error().empty() || !HasHolder()) return;

    const Ref<SceneObject> view = loader->Instantiate<SceneObject>(m_Transform);
    if (!view) return;
    // Tested again because instantiating may have led to the holder's destruction. The new view is
    // then given back instead of being kept.
    if (!HasHolder()) return AssetUtility::DestroyAsset(view);
    m_ViewSceneObject = view;
    m_ViewTransform = view->transform();
    m_ViewTransform->set_localPosition(Vector3::zero());
    m_CanvasGroup = view->GetOrAddComponent<CanvasGroup>();
    // Starts transparent so that FadeIn has opacity to make up.
    if (fadeSpeed > 0) m_CanvasGroup->set_alpha(0);
    OnViewCreated();
}

void HUDObject::AbandonLoad() {
    if (m_AssetInternalLoader) m_AssetInternalLoader->onComplete.Remove(this, &HUDObject::OnLoadComplete);
    m_AssetInternalLoader.Reset();
}

void HUDObject::ReleasePool() {
    target.Reset();
    alpha = 1;
    m_EnabledNullOffset = false;
    m_Offeset = Vector3::zero();
    m_DelayShowTime = 0;
    if (m_CanvasGroup) m_CanvasGroup->set_alpha(0);
    // Must come before AbandonLoad, which clears the loader that this test reads.
    if (m_AssetInternalLoader && !m_ViewSceneObject) m_IsNeedLoad = true;
    AbandonLoad();
}

void HUDObject::Dispose() {
    // The member is emptied before the view is destroyed, so a second call does not give the same
    // view back twice.
    if (const Ref<SceneObject> view = std::exchange(m_ViewSceneObject, nullptr)) AssetUtility::DestroyAsset(view);
    m_ViewTransform.Reset();
    m_CanvasGroup.Reset();
    AbandonLoad();
    if (m_SceneObject) m_SceneObject->Destroy();
}

void HUDObject::MoveUnder(const Ref<Transform>& parent) {
    if (m_Transform) m_Transform->SetParent(parent ? parent : nullptr, false);
}

Ref<Transform> HUDObject::CameraTransform() const {
    const Ref<Camera> camera = HUDRegistry::CameraOf(cameraIdx);
    return camera ? camera->transform() : nullptr;
}

void HUDObject::FaceCamera(Vector3 position, const Transform& camera) {
    m_Transform->SetPositionAndRotation(position, Quaternion::LookRotation(camera.forward()));
}

// Moves the alpha towards 1 by a share of what is missing: with a speed of 5 and frames of 0.02 s
// the share is 0.1, so 0 becomes 0.1, then 0.19. Once a step changes nothing, later calls return
// early until the group, speed, frame time or global count of alpha changes differs.
void HUDObject::FadeIn() {
    if (m_DelayShowTime > 0 && Time::realtimeSinceStartup() < m_DelayShowTime) {
        if (m_CanvasGroup) m_CanvasGroup->set_alpha(0);
        return;
    }
    // The change count is taken before the step, so that the comparison at the end can tell
    // whether the step altered the alpha.
    const FadeRest now{m_CanvasGroup.get(), fadeSpeed, Time::deltaTime(), CanvasGroup::alphaChanges()};
    // The same step from the same alpha: no group has been made since, so this is the very group, and no group's
    // alpha has changed.
    if (now.group && now.group == m_FadeRest.group && now.fadeSpeed == m_FadeRest.fadeSpeed &&
        now.deltaTime == m_FadeRest.deltaTime && now.alphaChanges == m_FadeRest.alphaChanges)
        return;
    if (!m_CanvasGroup) return;
    const float alpha = m_CanvasGroup->alpha();
    m_CanvasGroup->set_alpha(fadeSpeed > 0 ? Math::Lerp(alpha, 1, fadeSpeed * Time::deltaTime()) : 1);
    // A step that did change something stores an empty record, whose null group makes the next
    // call do the full step.
    m_FadeRest = CanvasGroup::alphaChanges() == now.alphaChanges ? now : FadeRest{};
}

} // namespace BigWorld
