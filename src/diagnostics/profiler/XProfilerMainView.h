#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/lists/ListViewCore.h"

#include <string>
#include <vector>

namespace XGUI {
class XListView;
class XViewport;
} // namespace XGUI

/// The overlay's menu: one tab per page, of which the selected one shows its page in the page area. The first tab is
/// selected when it is first shown, so that the overlay opens on the device page.
class XProfilerMainView : public Engine::Behaviour {
public:
    XProfilerMainView();

    /// Shows the page of the tab that the item shows.
    void OnTabClick(Ref<XGUI::ListViewCore::ListItemRenderer> item);

private:
    void OnStart() override;
    void OnItemUpdate(Ref<XGUI::ListViewCore::ListItemRenderer> item);

    /// Each entry is its title and the name of its page's template.
    std::vector<std::vector<std::string>> m_MenuList;
    Ref<Engine::Transform> m_Transform;
    Ref<XGUI::XListView> m_ListViewMenu;
    Ref<XGUI::XViewport> m_Viewport;
};
