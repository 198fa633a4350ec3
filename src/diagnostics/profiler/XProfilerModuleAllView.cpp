/*
 * Lists the view names held by the scripts' context module and toggles a view when its row is
 * clicked. `ReadViewNames` fills the sorted `m_AllView` once; `m_SearchResult` is the part of it
 * that matches the search, and it is what the list's indices refer to. Each change of the search
 * text rebuilds that part from the full list, and `OnItemUpdate` ties the name at an item's index
 * to its button, which calls `OpenCloseView`.
 */
#include "diagnostics/profiler/XProfilerModuleAllView.h"

#include "core/EngineExtension.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "script/LuaEnvironment.h"
#include "ui/UIExtension.h"
#include "ui/controls/XButton.h"
#include "ui/lists/XListView.h"

#include <algorithm>

using namespace Engine;

namespace {

/// The script function at that dotted path of the globals; empty when there is none.
template <class Function> Function ScriptFunction(LuaRuntime& runtime, std::string_view path) {
    return runtime.globals()->GetPath<Function>(path);
}

/// The runtime of the script host; none without either.
Ref<LuaRuntime> ScriptRuntime() {
    return LuaEnvironment::Instance() ? LuaEnvironment::LuaEnv() : nullptr;
}

} // namespace

// Asks the scripts for the view's table at each call instead of remembering the state, so a view
// that the game has opened or closed meanwhile is still toggled the right way.
void XProfilerModuleAllView::OpenCloseView(const std::string& name) {
    const Ref<LuaRuntime> runtime = ScriptRuntime();
    if (!runtime) return;
    const auto getView = ScriptFunction<GetView>(*runtime, "GUIManager.getView");
    if (!getView) return;
    const Ref<LuaTable> view = getView(name).As<LuaTable>();
    // A view without a table, or whose `is_open` does not equal true, counts as closed and takes
    // the open branch. An open view for which `closeView` is missing is left alone, as the `else`
    // belongs to this test.
    if (view && view->Get(std::string_view("is_open")) == Any(true)) {
        if (const auto closeView = ScriptFunction<CloseView>(*runtime, "GUIManager.closeView")) closeView(name);
    } else if (const auto openView = ScriptFunction<OpenView>(*runtime, "GUIManager.openView")) {
        openView(name);
    }
}

void XProfilerModuleAllView::OnStart() {
    m_AllView.clear();
    m_AllView.reserve(kInitialCapacity);
    m_SearchResult.clear();
    const Ref<Transform> root = transform();
    m_ListView = EngineExtension::FindComponent<XGUI::XListView>(root, "ListView");
    if (m_ListView) m_ListView->onUpdateRenderer().Add(this, &XProfilerModuleAllView::OnItemUpdate);
    m_NumText = EngineExtension::FindComponent<Text>(root, "Count_Text");
    m_SearchText = EngineExtension::FindComponent<InputField>(root, "InputField");
    if (m_SearchText) m_SearchText->onValueChanged.Add(this, &XProfilerModuleAllView::OnSearchChange);
    // Must come before the count is written, which reads the size of `m_AllView`, and after the
    // list is found and listened to, because it also sets the number of rows.
    ReadViewNames();
    if (m_NumText) m_NumText->set_text(Format("Views Count：{0}", m_AllView.size()));
}

void XProfilerModuleAllView::ReadViewNames() {
    const Ref<LuaRuntime> runtime = ScriptRuntime();
    if (!runtime) return;
    const Ref<LuaTable> context =
        runtime->Run<Any>("return require( 'game.framework.Context' )", "chunk").As<LuaTable>();
    const Ref<LuaTable> views = context ? context->Get(std::string_view("__allView")).As<LuaTable>() : nullptr;
    if (views)
        for (const auto& [key, value] : views->Entries())
            if (const std::string* name = key.If<std::string>()) m_AllView.push_back(*name);
    // Sorted here once; the search keeps this order because it walks `m_AllView` from front to
    // back.
    std::ranges::sort(m_AllView,
                      [](const std::string& a, const std::string& b) { return Strings::CompareText(a, b) < 0; });
    m_SearchResult = m_AllView;
    if (m_ListView) m_ListView->set_dataCount(int(m_SearchResult.size()));
}

void XProfilerModuleAllView::OnSearchChange(const std::string& text) {
    m_SearchResult.clear();
    // Both sides are lowered before the comparison, so "bag" finds "MainBagView" anywhere in the
    // name.
    const std::string wanted = Strings::ToLower(text);
    for (const std::string& name : m_AllView)
        if (wanted.empty() || Strings::ToLower(name).find(wanted) != std::string::npos) m_SearchResult.push_back(name);
    if (!m_ListView) return;
    m_ListView->set_dataCount(int(m_SearchResult.size()));
    // A new search can give as many names as the last one, so the count alone would not show that
    // the rows have changed.
    m_ListView->ForceRefresh();
}

void XProfilerModuleAllView::OnItemUpdate(Ref<XGUI::ListViewCore::ListItemRenderer> item) {
    const int index = item ? item->index() : -1;
    // A list may still show an index that the results no longer have.
    if (index < 0 || index >= int(m_SearchResult.size())) return;
    // A copy, because the click listener below outlives this call and `m_SearchResult` may be
    // rebuilt before the click comes.
    const std::string name = m_SearchResult[size_t(index)];
    if (const Ref<Text> text = EngineExtension::FindComponent<Text>(item->transform(), "Text")) text->set_text(name);
    const Ref<XGUI::XButton> button = item->sceneObject()->GetComponent<XGUI::XButton>();
    if (!button) return;
    // An item is bound anew when it is drawn again. Without the clearing, one click would also
    // toggle the views that the item showed before.
    UIExtension::ClearClickEvent(button);
    UIExtension::AddClickEvent(button, Callback<void()>([name] { OpenCloseView(name); }));
}
