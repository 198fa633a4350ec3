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
    /// The capture handler. Once the page is full, each message takes the place of the oldest here, inline, since a
    /// game may log thousands in a frame; the rest goes out of line.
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

    using Records = RollingList<Ref<LoggerInfo>>;
    /// The class-wide lists, the pool and the handler.
    struct Capture;
    static Engine::GameStatic<Capture> s_Capture;

    /// Longer messages keep one unit less than this, so that the list's rows stay cheap to lay out.
    static constexpr size_t kLongestMessage = 2000;

    /// A message while the page is not yet full: a record from the pool goes to the end of the lists.
    static void CaptureIntoNewRecord(const std::string& message, const std::string& stackTrace, Engine::LogType type);
    /// The newest record enters the shown list, or the oldest leaves it.
    static void ShowOrHideLast(bool isShown);
    static void Fill(LoggerInfo& record, const std::string& message, const std::string& stackTrace,
                     Engine::LogType type);
    /// The record keeps the message's first units up to one less than the longest.
    static void FillLong(LoggerInfo& record, const std::string& message);

    /// The capture's two lists, while it has them, so that the inline path needs no call to reach them.
    static inline Records* s_Records = nullptr;
    static inline Records* s_Shown = nullptr;

    /// The page that shows the detail text; the last one started.
    static inline Engine::WeakRef<XProfilerLoggerPage> s_Current;

    Ref<XGUI::XListView> m_LogList;
    Ref<Engine::Text> m_DetailsText;
    Ref<XGUI::XScrollRect> m_XScroll;
};

[[gnu::always_inline]] inline void XProfilerLoggerPage::OnlogMessageReceived(const std::string& message,
                                                                             const std::string& stackTrace,
                                                                             Engine::LogType type) {
    Records* const records = s_Records;
    if (!records || records->Count() < m_MaxLogNum || records->Count() == 0) [[unlikely]]
        return CaptureIntoNewRecord(message, stackTrace, type);
    // The oldest record takes the new message, as it would if it went back to the pool and came out again: it moves
    // from the front of the lists to their end. The shown records keep the order of capture, so the oldest one is the
    // first of them if it is shown at all, and neither list is searched.
    LoggerInfo& record = *records->First().get();
    records->MoveFirstToEnd();
    const bool isShown = isCanShow(type);
    const bool wasShown = s_Shown->Count() > 0 && s_Shown->First().get() == &record;
    if (isShown != wasShown) [[unlikely]]
        ShowOrHideLast(isShown);
    else if (isShown)
        s_Shown->MoveFirstToEnd();
    // A row that leaves changes the page as much as one that comes.
    if (isShown || wasShown) s_IsChange = true;
    Fill(record, message, stackTrace, type);
}

inline bool XProfilerLoggerPage::isCanShow(Engine::LogType type) {
    using enum Engine::LogType;
    switch (m_FilterIndex) {
    case 0: return true;
    case 1: return type == Log;
    case 2: return type == Warning;
    case 3: return type == Error || type == Assert || type == Exception;
    default: return false;
    }
}

inline void XProfilerLoggerPage::Fill(LoggerInfo& record, const std::string& message, const std::string& stackTrace,
                                      Engine::LogType type) {
    record.p_LogType = type;
    if (!stackTrace.empty() || !record.p_StackTrace.empty()) record.p_StackTrace = stackTrace;
    // A text never has more 16-bit units than bytes, so most messages need no counting.
    if (message.size() > kLongestMessage) [[unlikely]]
        return FillLong(record, message);
    record.p_Message = message;
}
