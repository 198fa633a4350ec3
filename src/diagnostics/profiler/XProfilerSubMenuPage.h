#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/lists/ListViewCore.h"

#include <string>
#include <vector>

namespace XGUI {
class XListView;
class XViewport;
} // namespace XGUI

/// A page of the overlay that is a smaller twin of its main menu: a row of tabs ("Tabs"), each of which shows a view
/// by its template's name in the page's own viewport ("Viewport"). The tab buttons form one button group, so the
/// first tab's view opens by itself when the tab list is first laid out.
class XProfilerSubMenuPage : public Engine::Behaviour {
public:
    /// Labels the tab and makes its selection open its view; the first tab is selected whenever it is bound.
    void OnMenuRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);
    /// An entry without a view name does nothing.
    void OnTabClick(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);

protected:
    /// Each entry is the tab's label and then the name of the view that it shows.
    explicit XProfilerSubMenuPage(std::vector<std::vector<std::string>> menu) : m_MenuList(std::move(menu)) {}

    void OnStart() override;

    std::vector<std::vector<std::string>> m_MenuList;
    Ref<XGUI::XListView> m_ListView;
    Ref<XGUI::XViewport> m_Viewport;
};
