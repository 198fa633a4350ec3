/*
 * Shows the network profiler's counters in two sorted tables and switches the counting on and off.
 * `OnStart` binds the toggle, lists and heads before the first `Refresh`. `Refresh` is the one
 * path by which rows change: the timer and the heads both end there, and it copies the profiler's
 * two maps into row vectors, sorts them and has the lists draw again. The renderers then find
 * their row by the item's index in those vectors. The two tables keep separate sort columns, so a
 * head of one does not reorder the other.
 */
#include "diagnostics/profiler/XProfilerNetworkPage.h"

#include "core/EngineExtension.h"
#include "core/XUtility.h"
#include "diagnostics/profiler/TimedRefresh.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "ui/lists/XListView.h"

#include <algorithm>

using namespace Engine;
using Network::NetworkProfiler;

namespace {

constexpr const char* kInvokeHead = "Horizontal Layout/ListView/Head/";
constexpr const char* kCallHead = "Horizontal Layout/ListView_call/Head/";
// The position in this array is the column number: it becomes the sort index that the comparers
// switch on, and it matches the order of `kRowTexts`. A column that is moved here must move in all
// of these places.
constexpr const char* kHeadNames[] = {"Button_name", "Button_num", "Button_time", "Button_bytes"};
constexpr const char* kRowTexts[] = {"Horizontal Layout/Text_name", "Horizontal Layout/Text_num",
                                     "Horizontal Layout/Text_time", "Horizontal Layout/Text_bytes"};

/// Descending: the second's key against the first's.
template <class T> int Descending(const T& a, const T& b) {
    // Compares instead of subtracting, so it works for counts and times alike and cannot overflow.
    // With `a` 5 and `b` 9 the result is 1, which puts 9 first.
    return b < a ? -1 : (a < b ? 1 : 0);
}

/// Sets the four row texts of an item, in column order.
void SetRowTexts(const Ref<Transform>& item, const std::string (&texts)[4]) {
    // A text that the item lacks is skipped, and the other columns are still filled.
    for (size_t column = 0; column < std::size(kRowTexts); ++column)
        if (const Ref<Text> text = EngineExtension::FindComponent<Text>(item, kRowTexts[column]))
            text->set_text(texts[column]);
}

} // namespace

void XProfilerNetworkPage::OnStart() {
    const Ref<Transform> root = transform();
    m_EnableNetworkProfiler = EngineExtension::FindComponent<Toggle>(root, "Toggle");
    if (m_EnableNetworkProfiler) {
        m_EnableNetworkProfiler->onValueChanged.Add(this, &XProfilerNetworkPage::OnEnableProfiler);
        // Set after the listener is added, so that turning the toggle on can reach
        // `OnEnableProfiler` and start the counting.
        m_EnableNetworkProfiler->set_isOn(true);
    }
    m_InvokeList = EngineExtension::FindComponent<XGUI::XListView>(root, "Horizontal Layout/ListView");
    m_CallList = EngineExtension::FindComponent<XGUI::XListView>(root, "Horizontal Layout/ListView_call");
    if (m_InvokeList) m_InvokeList->onUpdateRenderer().Add(this, &XProfilerNetworkPage::OnInvokeRenderer);
    if (m_CallList) m_CallList->onUpdateRenderer().Add(this, &XProfilerNetworkPage::OnCallRenderer);
    m_TotalText = EngineExtension::FindComponent<Text>(root, "TotalText");
    InitHeadButtons();
    Refresh();
}

// Runs every frame but rebuilds the tables only when the interval is over; `m_LastTime` holds the
// page's own clock for this.
void XProfilerNetworkPage::OnUpdate() {
    if (TimedRefresh::Due(m_LastTime, kRefreshSeconds)) Refresh();
}

void XProfilerNetworkPage::OnEnableProfiler(bool value) {
    NetworkProfiler::Enabled = value;
}

void XProfilerNetworkPage::InitHeadButtons() {
    const Ref<Transform> root = transform();
    // The listeners belong to the toggles, so they hold the page weakly: they neither keep it
    // alive nor touch it once it is gone.
    const WeakRef<XProfilerNetworkPage> page(this);
    for (int column = 0; column < int(std::size(kHeadNames)); ++column) {
        if (const Ref<Toggle> head =
                EngineExtension::FindComponent<Toggle>(root, std::string(kInvokeHead) + kHeadNames[column]))
            head->onValueChanged.Add(Callback<void(bool)>([page, column](bool isOn) {
                const Ref<XProfilerNetworkPage> self = page.Lock();
                // Only a head that turns on chooses the column. When another head is pressed, the
                // old one may report that it turned off, and acting on that would bring its column
                // back.
                if (!isOn || !self) return;
                self->m_InvokeSortIdx = column;
                self->Refresh();
            }));
        if (const Ref<Toggle> head =
                EngineExtension::FindComponent<Toggle>(root, std::string(kCallHead) + kHeadNames[column]))
            head->onValueChanged.Add(Callback<void(bool)>([page, column](bool isOn) {
                const Ref<XProfilerNetworkPage> self = page.Lock();
                if (!isOn || !self) return;
                self->m_CallSortIdx = column;
                self->Refresh();
            }));
    }
}

// The rows share the profiler's info objects and copy only the keys, so a row drawn later shows
// what its info holds at that moment, while its place comes from the values at the time of the
// sort.
void XProfilerNetworkPage::Refresh() {
    m_InvokeListDatas.clear();
    for (const auto& [name, info] : *NetworkProfiler::allInvokeInfo()) m_InvokeListDatas.emplace_back(name, info);
    m_CallListDatas.clear();
    for (const auto& [number, info] : *NetworkProfiler::allCallInfo()) m_CallListDatas.emplace_back(number, info);
    std::ranges::sort(m_InvokeListDatas,
                      [this](const InvokeRow& a, const InvokeRow& b) { return OnSortInvoke(a, b) < 0; });
    std::ranges::sort(m_CallListDatas, [this](const CallRow& a, const CallRow& b) { return OnSortCall(a, b) < 0; });
    if (m_InvokeList) {
        // The count is set before the redraw so that the list asks for the new number of rows; the
        // redraw is needed because an equal count can hide a new order or new numbers.
        m_InvokeList->set_dataCount(int(m_InvokeListDatas.size()));
        m_InvokeList->ForceRefresh();
    }
    if (m_CallList) {
        m_CallList->set_dataCount(int(m_CallListDatas.size()));
        m_CallList->ForceRefresh();
    }
    if (m_TotalText)
        m_TotalText->set_text(Format("Total Sender/Receiver：{0} / {1}",
                                     XUtility::FormatBytes(NetworkProfiler::totalSenderBytes()),
                                     XUtility::FormatBytes(NetworkProfiler::totalReceiverBytes())));
}

// The name column swaps its operands to fit the descending order of the others. Where a column
// shows two numbers, the second decides: the total time, and the bytes received, not those of the
// request.
int XProfilerNetworkPage::OnSortInvoke(const InvokeRow& a, const InvokeRow& b) const {
    const NetworkProfiler::InvokeInfo& x = *a.second;
    const NetworkProfiler::InvokeInfo& y = *b.second;
    switch (m_InvokeSortIdx) {
    case 1: return Descending(x.p_CallNum, y.p_CallNum);
    case 2: return Descending(x.p_TotalTime, y.p_TotalTime);
    case 3: return Descending(x.p_ReceiverSize, y.p_ReceiverSize);
    default: return Strings::CompareText(y.p_MsgName, x.p_MsgName);
    }
}

// Follows the same column numbers as the request table, but its bytes are the total received, the
// one size that this table shows.
int XProfilerNetworkPage::OnSortCall(const CallRow& a, const CallRow& b) const {
    const NetworkProfiler::CallInfo& x = *a.second;
    const NetworkProfiler::CallInfo& y = *b.second;
    switch (m_CallSortIdx) {
    case 1: return Descending(x.p_CallNum, y.p_CallNum);
    case 2: return Descending(x.p_TotalTime, y.p_TotalTime);
    case 3: return Descending(x.p_TotalReceiverSize, y.p_TotalReceiverSize);
    default: return Strings::CompareText(y.p_MsgName, x.p_MsgName);
    }
}

void XProfilerNetworkPage::OnInvokeRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> item) {
    const int index = item ? item->index() : -1;
    // A list may still show an index that the rows no longer have.
    if (index < 0 || index >= int(m_InvokeListDatas.size())) return;
    const NetworkProfiler::InvokeInfo& info = *m_InvokeListDatas[size_t(index)].second;
    // The order must follow `kRowTexts`. Times have two decimals, so a net time of 1.5 and a total
    // of 2.25 read "1.50 / 2.25".
    const std::string texts[] = {info.p_MsgName, Format("{0}", info.p_CallNum),
                                 Format("{0:F2} / {1:F2}", info.p_NetTotalTime, info.p_TotalTime),
                                 Format("{0} / {1}", XUtility::FormatBytes(int64_t(info.p_ReqSize)),
                                        XUtility::FormatBytes(int64_t(info.p_ReceiverSize)))};
    SetRowTexts(item->transform(), texts);
}

void XProfilerNetworkPage::OnCallRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> item) {
    const int index = item ? item->index() : -1;
    // The same guard as for the requests: after a refresh with fewer pushes an item may still
    // carry an old index.
    if (index < 0 || index >= int(m_CallListDatas.size())) return;
    const NetworkProfiler::CallInfo& info = *m_CallListDatas[size_t(index)].second;
    const std::string texts[] = {info.p_MsgName, Format("{0}", info.p_CallNum), Format("{0:F2}", info.p_TotalTime),
                                 XUtility::FormatBytes(int64_t(info.p_TotalReceiverSize))};
    SetRowTexts(item->transform(), texts);
}
