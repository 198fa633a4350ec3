#pragma once

#include "engine/base/Color.h"
#include "engine/tween/TweenSequence.h"
#include "ui/widgets/XAlert.h"

namespace XGUI {

/// The column of floating messages with a two-colour text and a springy scale bounce. It keeps its own queue, so its
/// items always rise at the column's default speed.
class XSideAlert : public XAlert {
public:
    struct XSideAlertItem {
        std::string context;
        Engine::Color topColor;
        Engine::Color bottomColor;
    };

    /// The four scale steps of the bounce, and how long each takes in seconds.
    STORED std::vector<float> tweenScaleArray = {2.0f, 1.1f, 1.3f, 1.0f};
    STORED std::vector<float> tweenTimeArray = {0.1f, 0.3f, 0.22f, 0.6f};

    /// The outline and shadow colours have no effect.
    void ShowAlert(const std::string& context, Engine::Color topColor, Engine::Color bottomColor,
                   Engine::Color outLineColor, Engine::Color shadowColor);
    void checkShow() override;
    /// Stops the item's bounce and fade, then takes it off the screen.
    void Recycle(const Ref<AlertRenderer>& tempRender);

    void OnDestroy() override;

private:
    static constexpr int kBounceSteps = 4;

    Ref<Engine::TweenSequence> sequence;
    Ref<Engine::TweenSequence> sequence2;
    std::optional<std::deque<XSideAlertItem>> m_MsgQueue;
    XSideAlertItem m_Item;
};

} // namespace XGUI
