#pragma once

#include "core/ObjectPool.h"
#include "core/RollingList.h"
#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "ui/lists/ListViewCore.h"

namespace Engine {
class Text;
}
namespace XGUI {
class XListView;
class XScrollRect;
} // namespace XGUI

/// The overlay's log page. The capture is class-wide and runs apart from the page: it keeps the last 999 messages that
/// anyone logs, so that those written before the page first opens are there when it does. The page shows those that
/// pass a type filter, with a detail view of the selected message and its stack trace.
class XProfilerLoggerPage : public Engine::Behaviour {
public:
    /// One captured message; records are reused through a pool.
    class LoggerInfo : public Engine::Counted {
    public:
        std::string p_Message;
        std::string p_StackTrace;
        Engine::LogType p_LogType = Engine::LogType::Log;
    };

    static inline int m_MaxLogNum = 999;
    /// Every kept record, oldest first; this list owns them.
    static Ref<RollingList<Ref<LoggerInfo>>> s_RecordLogs();
    /// The kept records that pass the filter, in capture order.
    static Ref<RollingList<Ref<LoggerInfo>>> s_ShowRecordLogs();
    static inline bool s_IsChange = false;
    /// Whether the capture was ever started; it is never cleared.
    static inline bool s_IsEnableLogger = false;
    /// 0 any type, 1 Log, 2 Warning, 3 Error, Assert or Exception.
    static inline int m_FilterIndex = 0;

    /// Starts the capture; a second call while it listens adds nothing, so each message is kept once.
    static void EnableLogger();
    static void DisabledLogger();
    static void OnlogMessageReceived(const std::string& message, const std::string& stackTrace, Engine::LogType type);
    static bool isCanShow(Engine::LogType type);
    static void OnSelected(const Ref<LoggerInfo>& record);

    void OnClickFilter(int index);
    void FilterLog();
    void ScrollTop();
    void ScrollBottom();
    void ClearList();
    void Refresh();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnItemUpdate(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);

    /// The page that shows the detail text; the last one started.
    static inline Engine::WeakRef<XProfilerLoggerPage> s_Current;

    Ref<XGUI::XListView> m_LogList;
    Ref<Engine::Text> m_DetailsText;
    Ref<XGUI::XScrollRect> m_XScroll;
};
