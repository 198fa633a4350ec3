/*
 * Watches one fighter's distance to the shared focus, and its place in the camera view, and
 * reports each change to a script callback. Update compares the new state with m_inScreen and
 * stays silent while they agree. The range, the pause and the once-per-period flag are static and
 * so shared by all the agents.
 */
#include "mapfight/agents/ETBoundAgent.h"

#include "engine/scene/Frame.h"
#include "render/XCamera.h"
#include "scene/SceneFocus.h"
#include "scene/SceneUtil.h"

namespace RUdar::Scene {

namespace {

// Puts the shared values back to their initial ones, since statics would otherwise carry over into
// the next game.
const Engine::ShutdownTask s_Reset(Engine::ShutdownStage::Game, [] {
    ETBoundAgent::distance = 20;
    ETBoundAgent::istriggered = false;
    ETBoundAgent::pauseBound = false;
});

} // namespace

Ref<Engine::Transform> ETBoundAgent::focusTarget() {
    return SceneFocus::focusTarget;
}

void ETBoundAgent::set_focusTarget(const Ref<Engine::Transform>& target) {
    SceneFocus::focusTarget = target;
}

ETBoundAgent::ETBoundAgent(const Ref<Engine::Transform>& trans, int eType) : entityType(eType), mtransform(trans) {}

void ETBoundAgent::SetLimit(bool bol) {
    m_Limit = bol;
    if (bol) m_inScreen = false;
}

void ETBoundAgent::Update() {
    // This also holds back leave reports; they come from a later Update, because m_inScreen stays
    // unchanged.
    if (!fierce && (istriggered || pauseBound)) return;
    const Ref<Engine::Transform>& focus = SceneFocus::focusTarget;
    if (m_Limit || entityType == 0 || !mtransform || !focus || !LuaScreenChange) return;
    const Engine::Vector3 position = mtransform->position();
    if (!InView(position)) {
        if (m_inScreen) Report(false);
        return;
    }
    // With a distance of 20 and an offset of 5, the fighter is in at exactly 25 and out beyond it.
    const bool near = Engine::Vector3::Distance(focus->position(), position) <= distance + offDistance;
    if (near == m_inScreen) return;
    if (near) istriggered = true;
    Report(near);
}

bool ETBoundAgent::InView(const Engine::Vector3& position) const {
    if (!b_cameraView) return true;
    const Ref<Engine::Camera> camera = XCamera::mainCamera();
    // Without a main camera the fighter counts as out of view.
    return camera && SceneUtil::IsAPointInACamera(camera, position);
}

void ETBoundAgent::Report(bool entered) {
    // The flag first: the script may ask for the state from inside the report.
    m_inScreen = entered;
    LuaScreenChange(entered);
}

void ETBoundAgent::Reset() {
    m_Limit = false;
    m_inScreen = false;
    LuaScreenChange = nullptr;
}

void ETBoundAgent::Clean() {
    Reset();
    mtransform = nullptr;
}

} // namespace RUdar::Scene
