#pragma once

#include "engine/tween/TweenSequence.h"
#include "ui/widgets/XAlert.h"

namespace XGUI {

/// The column of floating messages whose items pop from half size. It keeps its own queue, so its items always rise at
/// the column's default speed.
class XMagicalAlert : public XAlert {
public:
    struct XMagicalAlertItem {
        std::string context;
    };

    void ShowAlert(const std::string& context);
    void checkShow() override;

    void OnDestroy() override;

private:
    Ref<Engine::TweenSequence> sequence2;
    std::optional<std::deque<XMagicalAlertItem>> m_MsgQueue;
    XMagicalAlertItem m_Item;
};

} // namespace XGUI
