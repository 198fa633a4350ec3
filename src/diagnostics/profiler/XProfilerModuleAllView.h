#pragma once

#include "engine/reflect/Any.h"
#include "engine/scene/Behaviour.h"
#include "ui/lists/ListViewCore.h"

#include <string>
#include <vector>

namespace Engine {
class InputField;
class Text;
} // namespace Engine
namespace XGUI {
class XListView;
}

/// The overlay's page of script views: every view name that the scripts registered, in text order, narrowed by a
/// search box. A row opens its view when it is closed and closes it when it is open, through the scripts' own
/// interface manager, so that the view behaves as if the game had opened it. The names are read when the page starts.
class XProfilerModuleAllView : public Engine::Behaviour {
public:
    /// The scripts' functions that it calls: the table of a view that was opened, or nil; close and open a view.
    using GetView = Engine::Callback<Engine::Any(std::string viewName)>;
    using CloseView = Engine::Callback<void(std::string viewName)>;
    using OpenView = Engine::Callback<void(std::string viewName)>;

    /// Opens the script view of that name when it is closed and closes it when it is open. Nothing happens without
    /// the script host, or when the scripts lack the function that it would call.
    static void OpenCloseView(const std::string& name);

    void OnClickView(const std::string& name) { OpenCloseView(name); }
    /// Shows the names that hold the text, in any case; all of them for an empty text.
    void OnSearchChange(const std::string& text);

    /// Every registered name, sorted, and those that match the search.
    const std::vector<std::string>& allViews() const { return m_AllView; }
    const std::vector<std::string>& searchResult() const { return m_SearchResult; }

private:
    static constexpr int kInitialCapacity = 50;

    void OnStart() override;
    void ReadViewNames();
    void OnItemUpdate(Ref<XGUI::ListViewCore::ListItemRenderer> item);

    Ref<XGUI::XListView> m_ListView;
    std::vector<std::string> m_AllView;
    std::vector<std::string> m_SearchResult;
    Ref<Engine::Text> m_NumText;
    Ref<Engine::InputField> m_SearchText;
};
