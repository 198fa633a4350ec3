#include "core/TimerManager.h"

#include "core/CoreHooks.h"
#include "core/XLogger.h"
#include "engine/base/Math.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace {

using Timers = Map<int, Ref<TimerManager::Timer>>;

struct State {
    Timers s_AllTimer;
    Timers s_AddAwait;
    Timers s_RemoveAwait;
    Ref<TimerManager> s_TimerManager;
    int s_tid = 99;
};

GameStatic<State> s_State;

void TakeInWaiting(State& state) {
    for (const auto& [id, timer] : state.s_AddAwait) state.s_AllTimer.Set(id, timer);
    state.s_AddAwait.Clear();
    for (const auto& [id, timer] : state.s_RemoveAwait) {
        timer->Clear();
        state.s_AllTimer.Remove(id);
    }
    state.s_RemoveAwait.Clear();
}

} // namespace

TimerManager::Timer::Timer(int tid, TimerType type, Tick tick, float interval, int durationCount, float delay,
                           bool runback)
    : m_Tid(tid), m_TType(type), m_Tick(std::move(tick)), m_Interval(std::max(0.0f, interval)),
      m_DurationCount(durationCount), m_Delay(delay), m_RunBackground(runback) {
    ResetStart();
}

Ref<TimerManager::Timer> TimerManager::Timer::ResetStart() {
    m_NextFrame = int64_t(Time::frameCount()) + Math::ToInt(std::max(0.0f, m_Delay));
    m_StartTime = Time::preciseRealtime();
    m_NextTime = m_StartTime + (m_Delay == 0 ? m_Interval : m_Delay);
    m_IsDestory = false;
    return this;
}

bool TimerManager::Timer::Advance() {
    const bool isDue = m_TType == TimerType::FRAME ? AdvanceFrames() : AdvanceRealTime();
    m_CurrentCount += isDue;
    return isDue;
}

bool TimerManager::Timer::AdvanceFrames() {
    if (Time::frameCount() < m_NextFrame) return false;
    m_NextFrame += Math::ToInt(m_Interval);
    return true;
}

bool TimerManager::Timer::AdvanceRealTime() {
    const double now = Time::preciseRealtime();
    if (!(now >= m_NextTime)) return false;
    m_NextTime = now + m_Interval;
    const double spanEnd = m_Delay + (m_StartTime + double(m_Interval) * m_DurationCount);
    if (m_DurationCount > 0 && m_RunBackground && now >= spanEnd) m_IsDestory = true;
    return true;
}

int TimerManager::AddFrame(Tick tick, float interval, int durationCount, float delay, bool runback) {
    return Add(Timer::TimerType::FRAME, std::move(tick), interval, durationCount, delay, runback);
}

int TimerManager::AddTimer(Tick tick, float interval, int durationCount, float delay, bool runback) {
    return Add(Timer::TimerType::NORM, std::move(tick), interval, durationCount, delay, runback);
}

void TimerManager::DelTimer(int id) {
    State* state = s_State.IfMade();
    if (!state) return;
    if (const Ref<Timer>* running = state->s_AllTimer.Find(id)) state->s_RemoveAwait.Set(id, *running);
    state->s_AddAwait.Remove(id);
}

void TimerManager::SetTimerName(int id, const std::string& name) {
    if (name.empty()) return XLogger::WARNING_Format("TimerManager.SetTimerName name is null  id = {0}", id);
    const Ref<Timer>* timer = s_State->s_AllTimer.Find(id);
    if (!timer) timer = s_State->s_AddAwait.Find(id);
    if (timer) (*timer)->name = name;
}

int TimerManager::ResetStart(int id) {
    const Ref<Timer>* timer = s_State->s_AllTimer.Find(id);
    return timer ? (*timer)->ResetStart()->tid() : -1;
}

Ref<Timers> TimerManager::AllTimer() {
    return New<Timers>(s_State->s_AllTimer);
}

RoutineHandle TimerManager::AddRoutine(Routine routine) {
    const Ref<TimerManager> host = Host();
    return host ? host->StartRoutine(std::move(routine)) : RoutineHandle();
}

void TimerManager::DelRoutine(const std::optional<RoutineHandle>& handle) {
    if (handle) handle->Stop();
}

Ref<TimerManager> TimerManager::Host() {
    if (Frame::isShuttingDown()) return nullptr;
    Ref<TimerManager>& host = s_State->s_TimerManager;
    if (!host) {
        const Ref<SceneObject> object = SceneObject::Create("TimerManager");
        host = object->AddComponent<TimerManager>();
        object->set_hidden(true);
        object->KeepAcrossScenes();
    }
    return host;
}

int TimerManager::Add(Timer::TimerType type, Tick tick, float interval, int durationCount, float delay, bool runback) {
    if (!Host()) return -1;
    const int id = ++s_State->s_tid;
    s_State->s_AddAwait.Set(id, New<Timer>(id, type, std::move(tick), interval, durationCount, delay, runback));
    return id;
}

void TimerManager::OnUpdate() {
    State& state = *s_State;
    if (state.s_TimerManager != this) return;
    TakeInWaiting(state);
    for (const auto& [id, timer] : state.s_AllTimer) {
        const bool isDue = timer->Advance();
        // Noted before the callback runs, so that a last tick that fails still ends its timer.
        if (timer->HasReachedItsCount()) state.s_RemoveAwait.Set(id, timer);
        if (isDue) timer->m_Tick();
        // The callback may have destroyed this host, and with it the map.
        if (state.s_TimerManager != this) return;
        if (timer->isDestory() || timer->HasReachedItsCount()) {
            timer->m_IsDestory = true;
            state.s_RemoveAwait.Set(id, timer);
        }
    }
    if (CoreHooks::afterTimerPass) CoreHooks::afterTimerPass(Time::deltaTime());
}

void TimerManager::OnDestroy() {
    State& state = *s_State;
    if (state.s_TimerManager != this) return;
    state.s_TimerManager = nullptr;
    for (const auto& [id, timer] : state.s_AllTimer) timer->Clear();
    state.s_AllTimer.Clear();
}
