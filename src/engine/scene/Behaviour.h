#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Engine {

struct Agenda;

/// A component that can be switched off, has per-frame hooks, and runs routines and delayed calls.
/// It pays only for the hooks that its class overrides.
class Behaviour : public Component {
public:
    bool enabled() const { return m_Enabled; }
    /// On an active object the enable or disable hook runs inside this call.
    void set_enabled(bool enabled);
    /// True from the beginning of OnEnable to the beginning of OnDisable.
    bool isActiveAndEnabled() const { return m_Running; }

    /// Runs the routine up to its first wait, and then whenever its wait is over. It ends when the object is
    /// deactivated or the component destroyed, but not when the component is disabled. On an inactive object nothing
    /// runs and the handle is empty. `name` is for StopRoutine and for the log.
    RoutineHandle StartRoutine(Routine routine, std::string name = "");
    /// A routine that is stopped from inside itself goes on to its next wait and ends there.
    void StopRoutine(const RoutineHandle& handle);
    /// Stops every routine of this component that was started under that name.
    void StopRoutine(const std::string& name);
    void StopAllRoutines();

    /// Calls back after `delay` game seconds, even if the component is disabled or the object inactive by then.
    void CallAfter(float delay, Callback<void()> call);
    /// The same, and then every `interval` game seconds, at most once a frame.
    void CallRepeating(float delay, float interval, Callback<void()> call);
    /// Cancels the delayed calls of that callback (the same owner and method, or the same script function).
    void CancelCall(const Callback<void()>& call);
    void CancelAllCalls();
    bool IsCallPending(const Callback<void()>& call) const;
    bool hasPendingCalls() const;

    /// The same for a method of this component: `CallAfter(5, &Heartbeat::Send)`.
    template <class T> void CallAfter(float delay, void (T::*method)()) { CallAfter(delay, OwnMethod(method)); }
    template <class T> void CallRepeating(float delay, float interval, void (T::*method)()) {
        CallRepeating(delay, interval, OwnMethod(method));
    }
    template <class T> void CancelCall(void (T::*method)()) { CancelCall(OwnMethod(method)); }
    template <class T> bool IsCallPending(void (T::*method)()) { return IsCallPending(OwnMethod(method)); }

protected:
    Behaviour();
    ~Behaviour() override;

    virtual void OnEnable() {}
    /// Once, in a later start step in which the component is enabled, before its first per-frame hook.
    /// A start that takes several frames calls StartRoutine.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Once a frame, after the overlay canvases, for the immediate-mode controls of developer overlays. It runs in the
    /// order in which the components were enabled, also when nothing is drawn.
    virtual void OnImmediateGui() {}
    /// For each camera that renders the object's layer, after it has drawn its scene and before its image effects,
    /// with Camera.current set to it, in the order in which the components were enabled. LineBatch draws into that
    /// camera's picture from here.
    virtual void OnAfterCamera() {}

    /// Application events. They reach the components of active objects, enabled or not.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

private:
    friend class Lifecycle;
    friend class RoutineRun;
    friend class Scheduler;

    template <class T> Callback<void()> OwnMethod(void (T::*method)()) {
        return Callback<void()>(static_cast<T*>(this), method);
    }

    STORED SCRIPT_NAME("enabled") bool m_Enabled = true;
    bool m_Running = false;
    bool m_Started = false;
    std::unique_ptr<Agenda> m_Agenda;
};

} // namespace Engine
