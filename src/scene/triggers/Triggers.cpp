#include "scene/triggers/Triggers.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;

Event<void(Vector3)> CameraRotateFarTrigger::SetGameCameraRotate;
Ref<Camera> CameraRotateFarTrigger::GameCamera;

namespace {

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    CameraRotateFarTrigger::SetGameCameraRotate.Clear();
    CameraRotateFarTrigger::GameCamera = nullptr;
});

/// By value, since an object's hooks may change the list.
void SetAllActive(std::vector<Ref<SceneObject>> objects, bool active) {
    for (const Ref<SceneObject>& object : objects)
        if (object) object->SetActive(active);
}

} // namespace

void FogTrigger::OnCreate() {
    mode = TriggerMode::EnterExit;
    m_Outside = {RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(), RenderSettings::fogColor()};
}

void FogTrigger::Execute(TriggerMode crossing, const Ref<Collider>& other) {
    Trigger::Execute(crossing, other);
    m_Goal = crossing == TriggerMode::Enter ? Fog{targetStartDistance, targetEndDistance, targetColor} : m_Outside;
    RenderSettings::set_fogColor(m_Goal->color);
}

void FogTrigger::OnUpdate() {
    if (!m_Goal) return;
    Surroundings& live = RenderSettings::Current();
    const float share = Time::deltaTime() * fadeSpeed;
    const bool startArrived = Approach(live.fogStartDistance, m_Goal->start, share);
    const bool endArrived = Approach(live.fogEndDistance, m_Goal->end, share);
    if (!startArrived || !endArrived) return;
    m_Goal.reset();
    Dead();
}

void ObjActiveTrigger::Execute(TriggerMode crossing, const Ref<Collider>& other) {
    Trigger::Execute(crossing, other);
    m_CurState = crossing;
    m_IsDue = true;
}

void ObjActiveTrigger::OnUpdate() {
    if (!std::exchange(m_IsDue, false)) return;
    const bool hasEntered = m_CurState == TriggerMode::Enter;
    SetObj(hasEntered);
    (hasEntered ? enterCompleted : exitCompleted)();
}

void ObjActiveTrigger::SetObj(bool isShow) {
    SetAllActive(showObjs, isShow);
    SetAllActive(hideObjs, !isShow);
    Dead();
}

void PlayEffectTrigger::Execute(TriggerMode crossing, const Ref<Collider>& other) {
    Trigger::Execute(crossing, other);
    m_CurState = crossing;
    m_IsDue = true;
}

void PlayEffectTrigger::OnUpdate() {
    if (std::exchange(m_IsDue, false)) Dead();
}

void CameraRotateFarTrigger::OnStart() {
    Trigger::OnStart();
    tarCamera = ChooseCamera();
}

Ref<Camera> CameraRotateFarTrigger::ChooseCamera() {
    if (GameCamera) return GameCamera;
    if (!tarCamera) tarCamera = Camera::main();
    return tarCamera;
}

void CameraRotateFarTrigger::Execute(TriggerMode crossing, const Ref<Collider>& other) {
    const Ref<Trigger> self = this;
    Trigger::Execute(crossing, other);
    const Ref<Camera> camera = ChooseCamera();
    m_IsZooming = camera && camera->fieldOfView != fieldOfView;
    if (!SetGameCameraRotate) return;
    SetGameCameraRotate(rotateAxis);
    if (!m_IsZooming) Dead();
}

void CameraRotateFarTrigger::OnUpdate() {
    const Ref<Camera> camera = m_IsZooming ? ChooseCamera() : nullptr;
    if (!camera || !Approach(camera->fieldOfView, fieldOfView, Time::deltaTime() * fieldSpeed)) return;
    m_IsZooming = false;
    Dead();
}

void TriggerFaceTo::OnStart() {
    Trigger::OnStart();
    if (!rotateTarget) rotateTarget = transform();
    m_DefDir = rotateTarget->forward();
}

void TriggerFaceTo::Execute(TriggerMode crossing, const Ref<Collider>& other) {
    Trigger::Execute(crossing, other);
    m_Target = crossing == TriggerMode::Enter && other ? other->transform() : nullptr;
    if (crossing != TriggerMode::Enter) return;
    StopAllRoutines();
    StartRoutine(TUpdate());
}

Routine TriggerFaceTo::TUpdate() {
    constexpr float kAtRestDegrees = 0.1f;
    for (;;) {
        co_await NextFrame();
        if (m_Target) {
            const Vector3 direction = (m_Target->position() - transform()->position()).normalized();
            TurnTowards({direction.x, 0, direction.z});
        } else if (TurnTowards(m_DefDir) <= kAtRestDegrees) {
            co_return;
        }
    }
}

float TriggerFaceTo::TurnTowards(const Vector3& direction) {
    const Quaternion goal = Quaternion::LookRotation(direction);
    const Quaternion turned = Quaternion::Slerp(transform()->localRotation(), goal, Time::deltaTime() * speed);
    transform()->set_localRotation(turned);
    return Quaternion::Angle(turned, goal);
}
