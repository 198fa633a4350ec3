#pragma once

#include "ui/controls/XButton.h"

namespace XGUI {

/// A button that counts real seconds down in its label, and at zero clicks itself. Disabling it ends the countdown.
class XButtonTime : public XButton {
public:
    /// Called at zero in place of the click. Disabling the button drops it.
    Engine::Callback<void()> onTimeFinish;
    STORED bool m_AutoClick = true;

    const std::string& formatStr() const { return m_FormatStr; }
    int timeCount() const { return m_TimeCount; }

    /// Starts anew. `format` holds "{0}" for the seconds that remain.
    void SetTime(const std::string& format, int time);
    void ClearTimer();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Tick();

    std::string m_FormatStr;
    int m_TimeCount = 0;
    int m_TimeId = -1;
    double m_StartTime = 0;
};

} // namespace XGUI
