/*
 * Keeps a rolling record of the log for the whole class and lets a page show a filtered view of
 * it. While `EnableLogger` has the handler registered, each message reaches
 * `OnlogMessageReceived`, which reuses the oldest record once the page is full and until then
 * calls `CaptureIntoNewRecord`. Either way `s_IsChange` is set when the shown rows change, and the
 * page redraws in its next update. The shown list must stay a part of the records in the same
 * order, since the reuse looks only at the front of both.
 */
#include "diagnostics/profiler/XProfilerLoggerPage.h"

#include "core/EngineExtension.h"
#include "engine/base/Format.h"
#include "engine/base/Utf16.h"
#include "engine/base/Utf8.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "ui/UIExtension.h"
#include "ui/controls/XButton.h"
#include "ui/lists/XListView.h"
#include "ui/lists/XScrollRect.h"

using namespace Engine;

namespace {

constexpr float kScrollTime = 0.1f;
constexpr int kFilterCount = 4;

using Records = RollingList<Ref<XProfilerLoggerPage::LoggerInfo>>;

using Handler = Callback<void(const std::string&, LogLevel, const std::string&, LogType)>;

} // namespace

// Publishes plain pointers to its two lists for the inline handler. The destructor stops listening
// before it clears them, so the log no longer calls the handler when the lists go.
struct XProfilerLoggerPage::Capture {
    Capture() {
        XProfilerLoggerPage::s_Records = records.get();
        XProfilerLoggerPage::s_Shown = shown.get();
    }
    ~Capture() {
        StopListening();
        XProfilerLoggerPage::s_Records = nullptr;
        XProfilerLoggerPage::s_Shown = nullptr;
    }

    void StopListening() {
        Log::onMessage.Remove(handler);
        isListening = false;
    }

    Ref<Records> records = New<Records>();
    Ref<Records> shown = New<Records>();
    ObjectPool<XProfilerLoggerPage::LoggerInfo> pool;
    const Handler handler{[](const std::string& message, LogLevel, const std::string& stackTrace, LogType type) {
        XProfilerLoggerPage::OnlogMessageReceived(message, stackTrace, type);
    }};
    bool isListening = false;
};

GameStatic<XProfilerLoggerPage::Capture> XProfilerLoggerPage::s_Capture;

namespace {

const char* ColourOf(LogType type) {
    switch (type) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: return "FF0000";
    case LogType::Warning: return "FFEB04";
    default: return "FFFFFF";
    }
}

} // namespace

Ref<Records> XProfilerLoggerPage::s_RecordLogs() {
    return s_Capture->records;
}

Ref<Records> XProfilerLoggerPage::s_ShowRecordLogs() {
    return s_Capture->shown;
}

void XProfilerLoggerPage::EnableLogger() {
    s_IsEnableLogger = true;
    Capture& capture = *s_Capture;
    if (capture.isListening) return;
    Log::onMessage.Add(capture.handler);
    capture.isListening = true;
}

void XProfilerLoggerPage::DisabledLogger() {
    // A capture that was never started is not touched. Stopping keeps the records already taken.
    if (s_IsEnableLogger) s_Capture->StopListening();
}

void XProfilerLoggerPage::CaptureIntoNewRecord(const std::string& message, const std::string& stackTrace,
                                               LogType type) {
    Capture& capture = *s_Capture;
    Records& records = *capture.records;
    // With 8 records in a full ring the new room is 16; with 512 it is 999 and not 1,024. The
    // shown list gets the same room, as it can never hold more than the records.
    if (records.Count() == records.Capacity()) {
        // The rings grow to a full page and no further, so that a full page rolls round them and moves no record.
        const int room = std::min(std::max(2 * records.Count(), 8), m_MaxLogNum);
        records.Reserve(room);
        capture.shown->Reserve(room);
    }
    const Ref<LoggerInfo> record = capture.pool.Get();
    records.Add(record);
    if (isCanShow(type)) {
        capture.shown->Add(record);
        s_IsChange = true;
    }
    Fill(*record, message, stackTrace, type);
}

// The caller has already moved the reused record to the end of `s_Records`, so the last one is the
// newest. Removing the front of `s_Shown` is right only because the caller has found that very
// record there.
void XProfilerLoggerPage::ShowOrHideLast(bool isShown) {
    if (isShown)
        s_Shown->Add((*s_Records)[s_Records->Count() - 1]);
    else
        s_Shown->RemoveAt(0);
}

void XProfilerLoggerPage::FillLong(LoggerInfo& record, const std::string& message) {
    size_t kept = message.size();
    // The caller compared bytes, which can exceed the units: 1,500 characters of three bytes are
    // 4,500 bytes but 1,500 units, and stay whole.
    if (Utf16::Length(message) > int(kLongestMessage)) {
        // The first units up to one less than the longest, without half of a pair.
        kept = 0;
        int counted = 0;
        while (kept < message.size()) {
            size_t next = kept;
            // A character above 0xFFFF takes two units. If 1,998 are counted and such a one
            // follows, the count becomes 2,000, above the 1,999 allowed, and the cut falls before
            // it.
            counted += Utf8::Next(message, next) > 0xFFFF ? 2 : 1;
            if (counted > int(kLongestMessage) - 1) break;
            kept = next;
        }
    }
    record.p_Message.assign(message, 0, kept);
}

void XProfilerLoggerPage::OnSelected(const Ref<LoggerInfo>& record) {
    const Ref<XProfilerLoggerPage> page = s_Current.Lock();
    if (!page || !page->m_DetailsText || !record) return;
    // The text is composed anew here, so the detail view keeps it when the record is later reused
    // for another message.
    page->m_DetailsText->set_text(Format("{0}\n\n{1}", record->p_Message, record->p_StackTrace));
}

void XProfilerLoggerPage::OnStart() {
    s_Current = this;
    const Ref<Transform> root = transform();
    m_LogList = EngineExtension::FindComponent<XGUI::XListView>(root, "Horizontal Layout/ListView");
    m_XScroll = EngineExtension::FindComponent<XGUI::XScrollRect>(root, "Horizontal Layout/ListView");
    if (m_LogList) m_LogList->onUpdateRenderer().Add(this, &XProfilerLoggerPage::OnItemUpdate);
    m_DetailsText = EngineExtension::FindComponent<Text>(root, "Horizontal Layout/Scroll View/Viewport/Content");

    const auto button = [&](const std::string& path) {
        return EngineExtension::FindComponent<XGUI::XButton>(root, "Horizontal Layout/Buttons/" + path);
    };
    if (const Ref<XGUI::XButton> top = button("top")) top->onClick.Add(this, &XProfilerLoggerPage::ScrollTop);
    if (const Ref<XGUI::XButton> bottom = button("bottom"))
        bottom->onClick.Add(this, &XProfilerLoggerPage::ScrollBottom);
    if (const Ref<XGUI::XButton> clear = button("clear")) clear->onClick.Add(this, &XProfilerLoggerPage::ClearList);
    for (int index = 0; index < kFilterCount; ++index) {
        const Ref<XGUI::XButton> filter = button(Format("btn{0}", index));
        if (!filter) continue;
        // The button number is the filter index that `isCanShow` tests. The listener is added
        // before the first button is selected below, so it is in place for that selection.
        filter->onSelect.Add(Callback<void()>([page = WeakRef<XProfilerLoggerPage>(this), index] {
            if (const Ref<XProfilerLoggerPage> self = page.Lock()) self->OnClickFilter(index);
        }));
        if (index == 0) filter->set_isSelected(true);
    }
}

void XProfilerLoggerPage::OnUpdate() {
    // However many messages a frame brings, the list is redrawn once. The flag also stays set from
    // messages captured before a page started, so its first update shows them.
    if (!s_IsChange) return;
    Refresh();
    s_IsChange = false;
}

void XProfilerLoggerPage::OnDestroy() {
    // The capture ends with the page: its records go, and logged messages are kept again only
    // after another `EnableLogger`.
    Capture& capture = *s_Capture;
    capture.records->Clear();
    capture.shown->Clear();
    capture.pool.ClearAll();
    capture.StopListening();
}

void XProfilerLoggerPage::OnClickFilter(int index) {
    m_FilterIndex = index;
    FilterLog();
}

void XProfilerLoggerPage::FilterLog() {
    Capture& capture = *s_Capture;
    // Rebuilding from the oldest record on keeps the shown list in capture order, which the reuse
    // of records relies on.
    capture.shown->Clear();
    const Records& records = *capture.records;
    for (int index = 0; index < records.Count(); ++index)
        if (isCanShow(records[index]->p_LogType)) capture.shown->Add(records[index]);
    s_IsChange = true;
}

void XProfilerLoggerPage::ScrollTop() {
    if (m_XScroll) m_XScroll->ScrollToTop(kScrollTime);
}

void XProfilerLoggerPage::ScrollBottom() {
    if (m_XScroll) m_XScroll->ScrollToBottom(kScrollTime);
}

void XProfilerLoggerPage::ClearList() {
    // Both lists are emptied together, so no shown record is left without its place in the
    // records. Listening goes on, and the next message starts a new record.
    Capture& capture = *s_Capture;
    capture.shown->Clear();
    capture.records->Clear();
    s_IsChange = true;
}

void XProfilerLoggerPage::Refresh() {
    if (!m_LogList) return;
    m_LogList->set_dataCount(s_Capture->shown->Count());
    m_LogList->ForceRefresh();
}

void XProfilerLoggerPage::OnItemUpdate(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    const Ref<Records> shown = s_Capture->shown;
    // A list may still show an index that the records no longer have.
    if (!renderer || renderer->index() < 0 || renderer->index() >= shown->Count()) return;
    const Ref<LoggerInfo> record = (*shown)[renderer->index()];
    if (const Ref<Text> text = EngineExtension::FindComponent<Text>(renderer->transform(), "Text"))
        text->set_text(Format("<color=#{0}>{1}</color>", ColourOf(record->p_LogType), record->p_Message));
    if (const Ref<Toggle> toggle = renderer->sceneObject()->GetComponent<Toggle>()) {
        toggle->onValueChanged.Clear();
        // The listener holds the record and not its index, because indices shift when the oldest
        // shown record leaves.
        toggle->onValueChanged.Add(Callback<void(bool)>([record](bool isOn) {
            if (isOn) OnSelected(record);
        }));
    }
}
