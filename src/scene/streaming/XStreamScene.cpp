/*
 * A culling group reports which parts come into view, and these join a queue that a single routine
 * works off from its head. OnStart builds the group; each update refreshes its distances and
 * camera, and restarts the routine if parts are waiting. The queue may change while a load is
 * awaited, so the result is used only if its part is still at the head. A change of load level
 * drops and queues parts without waiting for the group's events.
 */
#include "scene/streaming/XStreamScene.h"

#include "engine/scene/Frame.h"
#include "render/XSInterface.h"
#include "scene/streaming/XStreamSceneObject.h"

using namespace Engine;

namespace {

const ShutdownTask s_Reset(ShutdownStage::Game, [] { XStreamScene::streamLoadBias = 1; });

void Drop(XStreamScene::XStreamObject& part) {
    if (!part.ssObject || !XSInterface::gameInterface) return;
    XSInterface::gameInterface->DestroyAsset(std::exchange(part.ssObject, nullptr)->sceneObject(), 0);
}

} // namespace

void XStreamScene::OnStart() {
    // The spheres and m_Parts grow together, so that the index of an event finds its part; empty
    // entries are left out of both.
    const auto spheres = New<List<BoundingSphere>>();
    for (const Ref<XStreamObject>& part : streamObjects) {
        if (!part) continue;
        m_Parts.push_back(part);
        spheres->Add({part->bounds.center, part->bounds.extents.magnitude()});
    }
    if (m_Parts.empty()) return;

    m_CullingGroup = New<CullingGroup>();
    m_CullingGroup->onStateChanged.Add(this, &XStreamScene::OnStateCullingGroupChagned);
    m_CullingGroup->SetBoundingSpheres(spheres);
    ApplyDistances(1);
}

void XStreamScene::OnUpdate() {
    if (!m_CullingGroup) return;
    if (streamLoadBias != m_LastStreamLoadBias) ApplyDistances(streamLoadBias);
    FollowCamera();
    // Needed after a disable, which stops the routine but leaves the queue.
    if (!m_WaitLoadQueue.empty()) StartLoadRoutine();
}

void XStreamScene::OnDestroy() {
    for (const Ref<XStreamObject>& part : m_Parts) Drop(*part);
    if (m_CullingGroup) std::exchange(m_CullingGroup, nullptr)->Dispose();
}

void XStreamScene::ApplyDistances(float bias) {
    m_LastStreamLoadBias = bias;
    // A copy is scaled, so that biases do not build up: the bands 0, 10, 20, 50 become 0, 20, 40,
    // 100 with a bias of 2, and a later bias of 1 gives the first values again.
    std::vector<float> distances = m_CullingDistances;
    for (float& distance : distances) distance *= bias;
    m_CullingGroup->SetBoundingDistances(distances);
}

void XStreamScene::FollowCamera() {
    Ref<Camera> camera = XSInterface::gameInterface ? XSInterface::gameInterface->GetMainCamera() : Camera::main();
    if (!camera) camera = Camera::current();
    if (!camera || camera->cameraType != CameraType::Game || camera == m_CullingGroup->targetCamera) return;
    m_CullingGroup->targetCamera = camera;
    m_CullingGroup->SetDistanceReferencePoint(camera->transform());
}

void XStreamScene::SetCullingGroupCamera(const Ref<Camera>& camera) {
    if (m_CullingGroup) m_CullingGroup->targetCamera = camera;
}

void XStreamScene::set_currentLoadLevel(LoadLevel level) {
    if (std::exchange(m_CurrentLoadLevel, level) != level) OnLoadLevelChange();
}

void XStreamScene::OnLoadLevelChange() {
    for (size_t index = 0; m_CullingGroup && index < m_Parts.size(); ++index) {
        const Ref<XStreamObject> part = m_Parts[index];
        if (IsLeftOut(*part)) {
            Drop(*part);
            // If this part is loading, Load finds it gone from the head and places nothing.
            std::erase(m_WaitLoadQueue, part);
        } else if (m_CullingGroup->IsVisible(int(index))) {
            // A part that is already in view causes no new event, so it is queued here.
            Request(part);
        }
    }
}

void XStreamScene::OnStateCullingGroupChagned(const CullingGroupEvent& change) {
    const Ref<XStreamObject> part = m_Parts[CheckedIndex(change.index, m_Parts.size())];
    if (change.hasBecomeVisible()) Request(part);
    if (change.hasBecomeInvisible()) std::erase(m_WaitLoadQueue, part);
}

bool XStreamScene::IsLeftOut(const XStreamObject& part) const {
    // Levels are matched, not ranked: at `Low` the parts marked `Low` are left out, while those
    // marked `None` stay.
    return part.loadLevel == m_CurrentLoadLevel && m_CurrentLoadLevel != LoadLevel::High;
}

bool XStreamScene::IsNext(const Ref<XStreamObject>& part) const {
    return !m_WaitLoadQueue.empty() && m_WaitLoadQueue.front() == part;
}

void XStreamScene::Request(const Ref<XStreamObject>& part) {
    if (part->ssObject || IsLeftOut(*part) || std::ranges::count(m_WaitLoadQueue, part) > 0) return;
    m_WaitLoadQueue.push_back(part);
    StartLoadRoutine();
}

void XStreamScene::StartLoadRoutine() {
    if (isActiveAndEnabled() && !m_LoadRoutine.IsRunning()) m_LoadRoutine = StartRoutine(LoadRoutine());
}

Routine XStreamScene::LoadRoutine() {
    while (!m_WaitLoadQueue.empty()) co_await Load(m_WaitLoadQueue.front());
}

// The part is held by value, because its entry in the queue may be erased during the wait.
Routine XStreamScene::Load(Ref<XStreamObject> part) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    if (game) co_await game->LoadAssetRoutine(part->assetName);
    if (!IsNext(part)) co_return;

    // Taken off even without a game interface, or LoadRoutine would pick the same part forever.
    m_WaitLoadQueue.erase(m_WaitLoadQueue.begin());
    if (!game) co_return;
    const Ref<Object> instance = game->CacheInstantiateRawObject(part->assetName, GetParentNode(part->parentNodeIdx));
    // Without the mark the part would count as not loaded, and be copied again each time it comes into view.
    if (const auto object = instance.As<SceneObject>())
        part->ssObject = object->GetOrAddComponent<XStreamSceneObject>();
}

Ref<Transform> XStreamScene::GetParentNode(int idx) const {
    return idx >= 0 && idx < transform()->childCount() ? transform()->GetChild(idx) : transform();
}
