#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"

/// Runs the scripts' actions when keys are released: those of the Control map while the left Control key is held,
/// else those of the plain map. Its object is made on first use, and again after it has been destroyed.
class InputAuxiliary : public Engine::Behaviour {
public:
    /// A key may get several actions; they run in the order they came.
    static void RegisterKey(Engine::KeyCode keycode, Engine::Callback<void()> action);
    static void RegisterCtrlKey(Engine::KeyCode keycode, Engine::Callback<void()> action);

protected:
    void OnUpdate() override;
    void OnDestroy() override;
};
