/*
 * Runs a memory snapshot in the script runtime, keeps its row tables and draws them in a list that
 * can be sorted. `Refresh` fills `m_ListDatas` and passes the row count to the list; `OnRenderer`
 * then reads the fields of the row at the item's index straight from its script table.
 * `UpdateSort` reorders the rows already held, by the column in `m_SortIdx`.
 */
#include "diagnostics/profiler/XProfilerLuaMemoryPage.h"

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf16.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/lua/LuaValue.h"
#include "engine/scene/Guarded.h"
#include "script/LuaEnvironment.h"
#include "script/LuaLoader.h"
#include "ui/lists/XListView.h"

using namespace Engine;

namespace {

/// Longer used_in texts show only a few characters, so that a row stays cheap to lay out.
constexpr int kLongestUsedIn = 1000;
constexpr int kShortUsedIn = 100;

} // namespace

void XProfilerLuaMemoryPage::OnStart() {
    m_Started = true;
    m_List = FindList("Horizontal Layout/ListView", &XProfilerLuaMemoryPage::OnRenderer);
    InitHeadButtons();
    Refresh();
}

void XProfilerLuaMemoryPage::OnEnable() {
    // The first enabling comes before the start, which takes the first snapshot.
    if (m_Started) Refresh();
}

void XProfilerLuaMemoryPage::InitHeadButtons() {
    InitHeadToggles({"Horizontal Layout/ListView/Head/Button_1", "Horizontal Layout/ListView/Head/Button_2",
                     "Horizontal Layout/ListView/Head/Button_3", "Horizontal Layout/ListView/Head/Button_4",
                     "Horizontal Layout/ListView/Head/Button_5"},
                    &XProfilerLuaMemoryPage::m_SortIdx, &XProfilerLuaMemoryPage::UpdateSort);
}

void XProfilerLuaMemoryPage::Refresh() {
    const Ref<LuaRuntime> lua = LuaEnvironment::LuaEnv();
    if (!LuaEnvironment::Instance() || !lua) return;
    VarArgs results;
    try {
        results = lua->Run<VarArgs>("return perf.snapshot()", "chunk");
    } catch (const ScriptError& failure) {
        LogFailure(this, "perf.snapshot", failure);
        return;
    }
    if (results.empty()) return;
    const Ref<LuaTable> snapshot = results[0].As<LuaTable>();
    // The old rows go only once the run has given a result. A first result that is no table
    // therefore empties the list, while the returns above leave it as it was.
    m_ListDatas.clear();
    if (snapshot) {
        for (const auto& [key, value] : snapshot->Entries()) {
            // Entries with another kind of key, or whose value is no table, are passed over, so
            // the comparer and the renderer never meet a null row.
            if (!key.If<int64_t>()) continue;
            if (const Ref<LuaTable> row = value.As<LuaTable>()) m_ListDatas.push_back(row);
        }
    }
    ShowRows(m_List, int(m_ListDatas.size()));
}

void XProfilerLuaMemoryPage::UpdateSort() {
    // Stable, so equal rows keep their earlier order: sorting by size and then by type leaves each
    // type's rows in size order.
    std::stable_sort(m_ListDatas.begin(), m_ListDatas.end(),
                     [this](const Ref<LuaTable>& a, const Ref<LuaTable>& b) { return OnSort(a, b) < 0; });
    // The number of rows is unchanged, but the indices now stand for other rows, so the visible
    // items must be drawn again.
    if (m_List) m_List->ForceRefresh();
}

// `y` is compared with `x`, not `x` with `y`, which turns the order round: larger sizes and types
// come first, and names run backwards.
int XProfilerLuaMemoryPage::OnSort(const Ref<LuaTable>& x, const Ref<LuaTable>& y) const {
    switch (m_SortIdx) {
    case 1: return Compare(y->Get<int64_t>("size"), x->Get<int64_t>("size"));
    case 2: return Compare(y->Get<int64_t>("type"), x->Get<int64_t>("type"));
    default: return Strings::CompareText(y->Get<std::string>("name"), x->Get<std::string>("name"));
    }
}

std::string XProfilerLuaMemoryPage::ShortenUsedIn(const std::string& usedIn, const std::string& scriptFolder) {
    std::string shown = scriptFolder.empty() ? usedIn : Strings::Replace(usedIn, scriptFolder, "");
    // The limits count UTF-16 units while `resize` counts bytes, hence the conversion. A text of
    // exactly 1,000 units stays whole; one of 1,001 is cut to 100.
    if (Utf16::Length(shown) > kLongestUsedIn) shown.resize(Utf16::ByteOffset(shown, kShortUsedIn));
    return shown;
}

void XProfilerLuaMemoryPage::OnRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    if (!IsBound(renderer, int(m_ListDatas.size()))) return;
    const Ref<LuaTable>& row = m_ListDatas[size_t(renderer->index())];
    const int64_t type = row->Get<int64_t>("type");
    const Ref<Transform> item = renderer->transform();
    SetText(item, "Horizontal Layout/Text_1", row->Get<std::string>("name"));
    SetText(item, "Horizontal Layout/Text_2", Format("{0}", row->Get<int64_t>("size")));
    // Types count from 1: type 3 reads entry 2, "UPVALUE". A type outside 1 to 4 is shown as its
    // number.
    SetText(item, "Horizontal Layout/Text_3",
            type >= 1 && type <= int64_t(TYPE_NAME.size()) ? TYPE_NAME[size_t(type - 1)] : Format("{0}", type));
    SetText(item, "Horizontal Layout/Text_4", row->Get<std::string>("pointer"));
    SetText(item, "Horizontal Layout/Text_5", ShortenUsedIn(row->Get<std::string>("used_in"), LuaLoader::LuaPath()));
}
