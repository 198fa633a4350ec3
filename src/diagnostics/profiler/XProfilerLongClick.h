#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

/// Repeats a call once a frame while a press on its object lasts longer than `triggerTime`, for buttons that step a
/// value faster the longer they are held.
class XProfilerLongClick : public Engine::Behaviour,
                           public Engine::PointerDownHandler,
                           public Engine::PointerUpHandler {
public:
    /// In game seconds.
    float triggerTime = 0.2f;
    /// Given the game time at which the press began, from one frame after `triggerTime` has passed.
    Engine::Callback<void(float pressStart)> onLongFrameTrigger;

    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& event) override;

private:
    Engine::Routine Repeat();

    /// One press at a time: a second finger restarts it, and a release ends it.
    Engine::RoutineHandle m_Press;
};
