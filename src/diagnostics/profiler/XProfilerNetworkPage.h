#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Behaviour.h"
#include "network/NetworkProfiler.h"
#include "ui/lists/ListViewCore.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Text;
class Toggle;
} // namespace Engine
namespace XGUI {
class XListView;
}

/// The overlay's network page. It switches the connection's per-message statistics on and off and shows them in two
/// tables, sorted by the column whose head was pressed, largest first: the answered requests by "identity::operation"
/// and the server's pushes by number, with the totals of bytes sent and received. It refreshes every 6 seconds.
class XProfilerNetworkPage : public Engine::Behaviour {
public:
    using InvokeRow = std::pair<std::string, Ref<Network::NetworkProfiler::InvokeInfo>>;
    using CallRow = std::pair<int, Ref<Network::NetworkProfiler::CallInfo>>;

    void Refresh();
    void InitHeadButtons();
    void OnEnableProfiler(bool value);
    void OnInvokeRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> item);
    void OnCallRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> item);
    /// Comparers of a descending sort by the table's sort column: negative when `a` comes first.
    HOST_ONLY int OnSortInvoke(const InvokeRow& a, const InvokeRow& b) const;
    HOST_ONLY int OnSortCall(const CallRow& a, const CallRow& b) const;

    /// 0 name, 1 count, 2 time, 3 bytes.
    int invokeSortIndex() const { return m_InvokeSortIdx; }
    int callSortIndex() const { return m_CallSortIdx; }

private:
    static constexpr int kRefreshSeconds = 6;

    void OnStart() override;
    void OnUpdate() override;

    Ref<Engine::Toggle> m_EnableNetworkProfiler;
    Ref<XGUI::XListView> m_InvokeList;
    Ref<XGUI::XListView> m_CallList;
    std::vector<InvokeRow> m_InvokeListDatas;
    std::vector<CallRow> m_CallListDatas;
    Ref<Engine::Text> m_TotalText;
    Engine::DateTime m_LastTime = Engine::DateTime::now();
    int m_InvokeSortIdx = 0;
    int m_CallSortIdx = 0;
};
