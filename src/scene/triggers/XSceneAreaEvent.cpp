#include "scene/triggers/XSceneAreaEvent.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace {

GameStatic<Ref<XSceneAreaEvent>> s_Instance;

const ShutdownTask s_Reset(ShutdownStage::Game, [] { XSceneAreaEvent::s_TickFrameCount = 5; });

} // namespace

Ref<XSceneAreaEvent> XSceneAreaEvent::instance() {
    Ref<XSceneAreaEvent>& instance = *s_Instance;
    if (instance || (instance != nullptr && Frame::isShuttingDown())) return instance;
    const Ref<SceneObject> object = SceneObject::Create("XSceneAreaEvent");
    object->KeepAcrossScenes();
    if (const Ref<SceneObject> home = SceneObject::Find("rudar")) object->transform()->SetParent(home->transform());
    return instance = object->AddComponent<XSceneAreaEvent>();
}

Ref<XSceneAreaEvent::XSceneArea> XSceneAreaEvent::Add(const std::string& name, float px, float py, float pz, float sx,
                                                      float sy, float sz, const Listener& onChange, float rate) {
    const auto area = New<XSceneArea>();
    area->name = name;
    area->bounds = Bounds({px, py, pz}, {sx, sy, sz});
    area->onChange = onChange;
    area->rateTime = area->counter = rate;
    m_WaitAdd.push_back(area);
    return area;
}

void XSceneAreaEvent::Remove(const Ref<XSceneArea>& area) {
    m_WaitRemove.push_back(area);
}

void XSceneAreaEvent::Clear() {
    for (const Ref<XSceneArea>& area : std::exchange(m_EnterAreas, {})) Report(area, false);
    for (const Areas& areas : {std::exchange(m_AllAreas, {}), std::exchange(m_WaitAdd, {})})
        for (const Ref<XSceneArea>& area : areas) area->onChange = nullptr;
    m_WaitRemove.clear();
}

void XSceneAreaEvent::OnUpdate() {
    if (!target || s_TickFrameCount == 0 || Math::Remainder(Time::frameCount(), s_TickFrameCount) != 0) return;
    const Vector3 position = target->position();
    ApplyPendingChanges();
    TestEntries(position);
    TestExits(position);
}

void XSceneAreaEvent::ApplyPendingChanges() {
    for (const Ref<XSceneArea>& area : std::exchange(m_WaitRemove, {})) {
        if (std::erase(m_AllAreas, area) > 0) area->onChange = nullptr;
        std::erase(m_EnterAreas, area);
    }
    for (const Ref<XSceneArea>& area : std::exchange(m_WaitAdd, {})) m_AllAreas.push_back(area);
}

// Both passes walk by index, since a callback may call Clear.
void XSceneAreaEvent::TestEntries(const Vector3& position) {
    for (size_t index = 0; index < m_AllAreas.size(); ++index) {
        const Ref<XSceneArea> area = m_AllAreas[index];
        const bool isResting = area->rateTime > 0 && area->counter <= area->rateTime;
        if (!area->bounds.Contains(position) || std::ranges::count(m_EnterAreas, area) > 0) {
            if (isResting) area->counter += Time::deltaTime();
        } else if (!isResting) {
            if (area->rateTime > 0) area->counter = 0;
            m_EnterAreas.push_back(area);
            Report(area, true);
        }
    }
}

void XSceneAreaEvent::TestExits(const Vector3& position) {
    for (size_t index = 0; index < m_EnterAreas.size();) {
        const Ref<XSceneArea> area = m_EnterAreas[index];
        if (area->bounds.Contains(position)) {
            ++index;
        } else {
            std::erase(m_EnterAreas, area);
            Report(area, false);
        }
    }
}

void XSceneAreaEvent::Report(Ref<XSceneArea> area, bool inside) {
    Guarded(this, "onChange", [&] { area->onChange(inside); });
}
