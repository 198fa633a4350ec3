#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

namespace XGUI {

/// Tells how many quick clicks its object received: a quarter of a game second after the first, with the count of
/// that moment. A click that ends a drag does not count.
class XDoubleClick : public Engine::Behaviour, public Engine::PointerClickHandler {
public:
    static constexpr float kReportDelay = 0.25f;

    Engine::Callback<void(int count)> onClickCount;
    int clickCount = 0;

    void OnPointerClick(const Ref<Engine::PointerEvent>& eventData) override;
    /// Reports `clickCount`.
    void onClicks() { onClickCount(clickCount); }

protected:
    void OnDestroy() override { onClickCount = nullptr; }
};

} // namespace XGUI
