/*
 * Fills the menu list from a fixed table of titles and page names and switches the page area when
 * a tab is selected. `OnStart` finds both controls and listens to the list; `OnItemUpdate` binds
 * each drawn item to its title and button; the button leads to `OnTabClick`, which looks up the
 * page name by the item's index.
 */
#include "diagnostics/profiler/XProfilerMainView.h"

#include "core/EngineExtension.h"
#include "engine/ui/text/Text.h"
#include "ui/controls/XButton.h"
#include "ui/lists/XListView.h"
#include "ui/views/XViewport.h"

using namespace Engine;

XProfilerMainView::XProfilerMainView()
    : m_MenuList{{"设备信息", "DeviceInfo"}, {"功能视图", "ModuleAllView"}, {"日志", "LoggerPage"},
                 {"网络", "NetworkPage"},    {"资源", "AssetPage"},         {"对象池", "ObjectPoolPage"},
                 {"LUA", "LuaPage"},         {"调试", "DebugPage"}} {}

void XProfilerMainView::OnStart() {
    m_Transform = transform();
    m_ListViewMenu = EngineExtension::FindComponent<XGUI::XListView>(m_Transform, "ListView");
    m_Viewport = EngineExtension::FindComponent<XGUI::XViewport>(m_Transform, "Viewport");
    if (!m_ListViewMenu) return;
    m_ListViewMenu->set_dataCount(int(m_MenuList.size()));
    m_ListViewMenu->onUpdateRenderer().Add(this, &XProfilerMainView::OnItemUpdate);
}

void XProfilerMainView::OnItemUpdate(Ref<XGUI::ListViewCore::ListItemRenderer> item) {
    const int index = item ? item->index() : -1;
    if (index < 0 || index >= int(m_MenuList.size())) return;
    if (const Ref<Text> title = EngineExtension::FindComponent<Text>(item->transform(), "Text"))
        title->set_text(m_MenuList[size_t(index)].front());
    const Ref<XGUI::XButton> button = item->sceneObject()->GetComponent<XGUI::XButton>();
    if (!button) return;
    // The same item can be drawn more than once, so its earlier listener goes first; otherwise
    // listeners would pile up and one selection would run `OnTabClick` several times.
    button->onSelect.Clear();
    button->onSelect.Add(Callback<void()>([menu = WeakRef<XProfilerMainView>(this), item] {
        if (const Ref<XProfilerMainView> self = menu.Lock()) self->OnTabClick(item);
    }));
    // Comes after the listener is added, so that selecting the first tab can open its page.
    if (index == 0) button->set_isSelected(true);
}

void XProfilerMainView::OnTabClick(Ref<XGUI::ListViewCore::ListItemRenderer> item) {
    const int index = item ? item->index() : -1;
    if (index < 0 || index >= int(m_MenuList.size()) || !m_Viewport) return;
    const std::vector<std::string>& entry = m_MenuList[size_t(index)];
    if (entry.size() > 1) m_Viewport->set_activeView(entry[1]);
}
