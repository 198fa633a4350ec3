#pragma once

#include "engine/ui/events/PointerTracker.h"

namespace Engine {

/// Turns touches, the mouse and the confirm key into the events of the event system on its object, once a frame before
/// the update hooks. Disabling either of the two ends the gestures under way, without clicks.
class InputModule : public Behaviour {
public:
    HOST_ONLY void Process(EventSystem& system);
    HOST_ONLY void CancelGestures();
    HOST_ONLY bool IsPointerOverObject(int pointerId) const;

protected:
    void OnDisable() override { CancelGestures(); }

private:
    /// A handler may switch input off in the middle of a frame.
    bool CanSend(const EventSystem& system) const;
    Ref<PointerTracker> TrackerOf(int pointerId, PointerButton button);
    PointerHit FrontHit(Vector2 position);
    void ForgetLiftedFingers();
    void ProcessTouches(EventSystem& system);
    void ProcessMouse(EventSystem& system);

    std::vector<Ref<PointerTracker>> m_Trackers;
    std::vector<int> m_LiftedFingers;
    std::vector<PointerHit> m_Hits;
    PointerTracker::LastPress m_LastPress;
};

} // namespace Engine
