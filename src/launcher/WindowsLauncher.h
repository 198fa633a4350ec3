#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Dropdown;
class Text;
} // namespace Engine

/// For development on the desktop: lets the developer pick one of the content versions that the content host lists, and
/// then gives way to the Launcher. The configured content address has the form PROJECT/assetbundles_NAME/Android/.
class WindowsLauncher : public Engine::Behaviour {
public:
    using Arguments = Engine::Map<std::string, std::string>;

    /// The preference that holds the version entered last.
    static constexpr const char* CACHE_KEY = "last_selected_data";

    /// The view's template among the built-in resources.
    STORED std::string m_ViewPath = "WindowsLauncher";
    /// The process's arguments, which are logged at the start.
    std::vector<std::string> arguments;

    /// Each argument that begins with "-", with the last value that follows it.
    static Ref<Arguments> GetInputCommand(const std::vector<std::string>& arguments);

    Engine::Routine RefreshSrvList();
    /// Offers the listed versions, and selects the one entered last, or the only one.
    void RefreshDropdown();
    void OnSelectChange(int index);
    void ShowTipText(const std::string& text);
    /// Starts the client on that version's desktop content; nothing for no name. `editor` chooses the scripts' entry.
    void EnterGame(const std::string& name, bool editor);
    /// Removes the view.
    void Clear();

private:
    void OnStart() override;

    void BuildView();
    void PlayWelcome(const std::string& url);

    Ref<Engine::SceneObject> m_ViewSceneObject;
    Ref<Engine::Text> m_TipText;
    Ref<Engine::Dropdown> m_Dropdown;
    std::string m_Projecturl;
    std::vector<std::string> m_VersionsList;
    std::string m_CurSelectedVer;
};
