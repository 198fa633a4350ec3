#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

/// Tells the scripts what the pointer does to a voice button: 1 press, 2 release, 3 exit, 4 enter.
class XVoiceClickDown : public Engine::Behaviour,
                        public Engine::PointerDownHandler,
                        public Engine::PointerUpHandler,
                        public Engine::PointerExitHandler,
                        public Engine::PointerEnterHandler {
public:
    enum Code { Press = 1, Release, Exit, Enter };

    Engine::Callback<void(int code)> onEventType;

    void OnPointerDown(const Ref<Engine::PointerEvent>& /*event*/) override { onEventType(Press); }
    void OnPointerUp(const Ref<Engine::PointerEvent>& /*event*/) override { onEventType(Release); }
    void OnPointerExit(const Ref<Engine::PointerEvent>& /*event*/) override { onEventType(Exit); }
    void OnPointerEnter(const Ref<Engine::PointerEvent>& /*event*/) override { onEventType(Enter); }
};
