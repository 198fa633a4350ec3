/*
 * Keeps a progress bar over a transform in the scene and holds the list of such bars. SetTarget
 * enters a bar in the manager, or takes it out for a null target, and OnDestroy takes it out as
 * well. SetValue and SetCurMax change the fill at once, while OnLateUpdate does the work of each
 * frame: the trailing image, position, facing, fade and size. The manager's Start and Stop switch
 * the held bars on and off through the same bshow flag that OnLateUpdate tests.
 */
#include "mapfight/hud/EntityHead.h"

#include "core/EngineExtension.h"
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/graphics/Image.h"

#include <algorithm>

namespace RUdar::Scene {

namespace {

Engine::GameStatic<Ref<EntityHeadManager>> s_Manager;

} // namespace

void EntityHead::OnCreate() {
    if (progress_hit_img) m_progress_hit_ts = progress_hit_img->transform();
    // The width is measured once, and SetValue uses it to place the hit marker.
    if (progress_img) m_progress_wdith = progress_img->transform()->sizeDelta().x;
    mtransform = transform();
    mCanvasGroup = EngineExtension::TryGetComponent<Engine::CanvasGroup>(sceneObject());
}

void EntityHead::OnDestroy() {
    EntityHeadManager::instance()->RmoveItem(this);
    SceneCamera = nullptr;
    m_target = nullptr;
    UICamera = nullptr;
}

void EntityHead::SetTarget(const Ref<Engine::Transform>& targ) {
    m_target = targ;
    if (targ)
        EntityHeadManager::instance()->AddItem(this);
    else
        EntityHeadManager::instance()->RmoveItem(this);
}

void EntityHead::Show() {
    // Only the flag is set; the next OnLateUpdate brings the bar back to its target.
    bshow = true;
}

void EntityHead::Hide() {
    // The bar is moved far aside and its object stays active. The cleared flag keeps OnLateUpdate
    // from moving it back.
    transform()->set_localPosition({-5000, 0, 0});
    bshow = false;
}

void EntityHead::SetValue(float value, bool isTween) {
    value = Engine::Math::ClampFinite(value, 0, 1, 0);
    if (value == m_value) return;
    m_value = value;
    if (progress_img) progress_img->set_fillAmount(value);
    // Without a tween the trailing image jumps along; with one it keeps its old fill and
    // OnLateUpdate draws it towards m_value.
    if (!isTween && progress_tween_img) progress_tween_img->set_fillAmount(value);
    if (progress_hit_img) {
        // The marker sits at the edge of the fill and is hidden on an empty or full bar. At width
        // 200 and value 0.25 it stands at x 50.
        progress_hit_img->set_enabled(value != 0 && value != 1);
        if (m_progress_hit_ts) m_progress_hit_ts->set_anchoredPosition({m_progress_wdith * value, 0});
    }
}

void EntityHead::SetCurMax(float cur, float max, bool isTween, bool force) {
    if (cur == curValue && max == maxValue) return;
    curValue = cur;
    maxValue = max;
    // A value outside 0 to 1 can't equal the new one, so SetValue refreshes the images even when
    // the ratio is unchanged, as from 50 of 100 to 100 of 200.
    if (force) m_value = -1000;
    // An empty maximum shows an empty bar rather than dividing by zero.
    SetValue(max > 0 ? cur / max : 0, isTween);
}

bool EntityHead::IsInSceneView() const {
    if (!m_target || !SceneCamera) return false;
    const Vector3 position = m_target->position();
    const Vector3 viewport = SceneCamera->WorldToViewportPoint(position);
    const Ref<Engine::Transform> eye = SceneCamera->transform();
    // A point behind the camera can also project into the 0 to 1 range, so the side it lies on is
    // tested separately.
    const bool inFront = Vector3::Dot(eye->forward(), position - eye->position()) > 0;
    return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1 && inFront;
}

// Goes from the world through the scene camera to viewport coordinates, which the UI camera can
// turn into its own screen point, and from there into the parent's local space. The offset is
// added last and so counts in the parent's units.
EntityHead::Vector3 EntityHead::GetScreenPos(Vector3 pos, Vector3 offst) {
    const Ref<Engine::Transform> parent = GetParentRTS();
    if (!UICamera || !SceneCamera || !parent) return defualtV;
    const Vector3 screen = SceneCamera->WorldToScreenPoint(pos);
    const Vector3 viewport = SceneCamera->ScreenToViewportPoint(screen);
    const Vector3 uiScreen = UICamera->ViewportToScreenPoint(viewport);
    Engine::Vector2 local;
    Engine::RectGeometry::ScreenPointToLocalPoint(parent, {uiScreen.x, uiScreen.y}, UICamera, local);
    return {local.x + offst.x, local.y + offst.y, 0};
}

Ref<Engine::Transform> EntityHead::GetParentRTS() {
    if (!m_ParentRts) m_ParentRts = transform()->parent();
    return m_ParentRts;
}

void EntityHead::UpdateEx(float /*deltaTime*/, float /*time*/) {}

// Makes OnLateUpdate fetch the transform from SceneCamera again, as is needed after the camera is
// replaced.
void EntityHead::ClearSceneCameraTs() {
    SceneCameraTs = nullptr;
}

void EntityHead::OnLateUpdate() {
    if (!bshow || !m_target || !SceneCamera) return;
    if (!SceneCameraTs) SceneCameraTs = SceneCamera->transform();
    if (progress_tween_img && progress_tween_img->fillAmount() != m_value) {
        // The step covers a share of the remaining gap: 0.02 seconds at speed 5 moves a fill of 1
        // towards 0.5 to 0.95. The limit of 1 keeps a long frame from overshooting.
        const float step = std::min(Engine::Time::deltaTime() * tweenSpeed, 1.0f);
        const float amount = progress_tween_img->fillAmount();
        progress_tween_img->set_fillAmount(amount + (m_value - amount) * step);
    }
    if (!SceneCameraTs) return;
    const Vector3 at = m_target->position();
    mtransform->set_position(at);
    // Added after the world position is set, so the offset is measured in the parent's local
    // units.
    mtransform->set_localPosition(mtransform->localPosition() + offSet);
    // Uses the camera's direction rather than its position, so all bars stand parallel to the
    // view.
    mtransform->set_rotation(Engine::Quaternion::LookRotation(SceneCameraTs->forward()));
    const float distance = Vector3::Distance(SceneCameraTs->position(), at);
    if (mCanvasGroup)
        mCanvasGroup->set_alpha(std::max(1 - std::max(distance - FADE_DISTANCE, 0.0f) * FADE_THRESHOLD, 0.0f));
    // Growing with the distance offsets the shrinking by perspective, until SIZE_MAXIMUM is
    // reached.
    mtransform->set_localScale(Vector3::one() * std::min(SIZE_MAXIMUM, distance * SIZE_THRESHOLD));
}

// The manager.

Ref<EntityHeadManager> EntityHeadManager::instance() {
    Ref<EntityHeadManager>& manager = *s_Manager;
    if (!manager) manager = New<EntityHeadManager>();
    return manager;
}

// A copy, so the caller can walk it while bars are added or removed.
std::vector<Ref<EntityHead>> EntityHeadManager::Bars() const {
    std::vector<Ref<EntityHead>> bars;
    bars.reserve(totalBars.size());
    for (const auto& [id, bar] : totalBars) bars.push_back(bar);
    return bars;
}

void EntityHeadManager::Start() {
    m_start = true;
    for (const Ref<EntityHead>& bar : Bars()) bar->bshow = true;
}

void EntityHeadManager::Stop() {
    m_start = false;
    for (const Ref<EntityHead>& bar : Bars())
        if (bar) bar->Hide();
}

void EntityHeadManager::UpdateEx(float deltaTime, float time) {
    if (!m_start) return;
    // A bar's update may add or remove bars. The list is taken while it runs, so an update within it makes its own.
    std::vector<Ref<EntityHead>> bars = std::move(m_Updating);
    for (const auto& [id, bar] : totalBars) bars.push_back(bar);
    for (const Ref<EntityHead>& bar : bars) bar->UpdateEx(deltaTime, time);
    bars.clear();
    // Hands the emptied list back so that the next update can reuse its storage.
    m_Updating = std::move(bars);
}

void EntityHeadManager::AddItem(const Ref<EntityHead>& bar) {
    // A bar already held under its instance id is left as it is, so setting a target repeatedly
    // adds no duplicate.
    if (bar) totalBars.try_emplace(bar->sceneObject()->instanceId(), bar);
}

void EntityHeadManager::RmoveItem(const Ref<EntityHead>& bar) {
    if (bar) totalBars.erase(bar->sceneObject()->instanceId());
}

// Bars of belong type 0 stay. The ids are gathered first because erasing inside the loop would
// invalidate its iterator.
void EntityHeadManager::RemoveAll() {
    needRemoves.clear();
    for (const auto& [id, bar] : totalBars)
        if (bar->belongType != 0) needRemoves.push_back(id);
    for (const int id : needRemoves) totalBars.erase(id);
    needRemoves.clear();
}

} // namespace RUdar::Scene
