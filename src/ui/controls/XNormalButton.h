#pragma once

#include "engine/ui/controls/Button.h"
#include "ui/XIEvent.h"

namespace XGUI {

/// A button with a long press, which takes the place of the click. It shows no pressed state under a pointer.
class XNormalButton : public Engine::Button, public XIEvent {
public:
    /// Presses count as long only while this is set.
    Engine::Callback<void()> onLongClickHandler;
    Engine::Callback<void()> onPointerDown;
    Engine::Callback<void()> onPointerUp;
    Engine::Callback<void()> onPointerExit;
    /// In game seconds.
    STORED float longPressTime = 0.5f;
    /// Whether the latest press became a long one.
    bool longCalled = false;

    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerExit(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerClick(const Ref<Engine::PointerEvent>& event) override;
    void OnSubmit() override;
    void OnLongClick();
    void ClearEvent() override;

protected:
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace XGUI
