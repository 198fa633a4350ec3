/*
 * Fills a row of tabs from m_MenuList and switches the viewport to the view of the selected tab.
 * The list calls OnMenuRenderer to bind a row, which hooks the row's button to OnTabClick. Both
 * find their entry through the renderer's index and check that it is in range first.
 */
#include "diagnostics/profiler/XProfilerSubMenuPage.h"

#include "core/EngineExtension.h"
#include "diagnostics/profiler/XProfilerListPage.h"
#include "ui/controls/XButton.h"
#include "ui/lists/XListView.h"
#include "ui/views/XViewport.h"

using namespace Engine;

void XProfilerSubMenuPage::OnStart() {
    m_ListView = EngineExtension::FindComponent<XGUI::XListView>(transform(), "Tabs");
    m_Viewport = EngineExtension::FindComponent<XGUI::XViewport>(transform(), "Viewport");
    if (!m_ListView) return;
    // The handler is added before the count is set, so that rows laid out because of the count are
    // bound. The viewport is looked up earlier still, as binding the first row selects it and
    // OnTabClick skips a missing viewport.
    m_ListView->onUpdateRenderer().Add(this, &XProfilerSubMenuPage::OnMenuRenderer);
    m_ListView->set_dataCount(int(m_MenuList.size()));
}

void XProfilerSubMenuPage::OnMenuRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    if (!XProfilerListPage::IsBound(renderer, int(m_MenuList.size()))) return;
    const std::vector<std::string>& entry = m_MenuList[size_t(renderer->index())];
    XProfilerListPage::SetText(renderer->transform(), "Text", entry.empty() ? std::string() : entry[0]);
    const Ref<XGUI::XButton> button = renderer->sceneObject()->GetComponent<XGUI::XButton>();
    if (!button) return;
    // A row can be bound more than once; without this, each binding would leave another listener
    // and one selection would run OnTabClick several times.
    button->onSelect.Clear();
    const WeakRef<XProfilerSubMenuPage> self(this);
    button->onSelect.Add(Callback<void()>([self, renderer] {
        if (const Ref<XProfilerSubMenuPage> page = self.Lock()) page->OnTabClick(renderer);
    }));
    // Selected only after the listener is in place, so that the selection can reach OnTabClick.
    if (renderer->index() == 0) button->set_isSelected(true);
}

// The index is read at the time of the click, not when the listener was added, so the entry is the
// one that the renderer stands for now. For {"Host", "ObjectPoolHostPage"} the second string is
// the view that opens.
void XProfilerSubMenuPage::OnTabClick(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    if (!XProfilerListPage::IsBound(renderer, int(m_MenuList.size()))) return;
    const std::vector<std::string>& entry = m_MenuList[size_t(renderer->index())];
    if (entry.size() > 1 && m_Viewport) m_Viewport->set_activeView(entry[1]);
}
