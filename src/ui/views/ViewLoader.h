#pragma once

#include "engine/scene/Behaviour.h"

#include <optional>

namespace AssetManagement {
class AssetInternalLoader;
}

namespace Engine {
class LuaFunction;
class LuaTable;
} // namespace Engine

/// Puts a placeholder under its object while a view is being downloaded. The placeholder's script view is made by the
/// global function "G_FUNC_CREATE_VIEW"; docs/views.md gives the contract.
class ViewLoader : public Engine::Behaviour {
public:
    /// The load that is awaited.
    Ref<AssetManagement::AssetInternalLoader> loader;
    STORED std::string loadtemplate = "GUI_CommonLoad_View.prefab";
    STORED std::string luaViewName = "game.modules.common.views.CommonLoadView";
    /// The placeholder's template, kept until the component is destroyed, and the instance while it shows.
    Ref<Engine::SceneObject> rawLoadSceneObject;
    Ref<Engine::SceneObject> instanceLoadSceneObject;
    /// When off, every load gets a placeholder.
    STORED bool checkDownload = true;
    /// Passed on to the script view.
    std::optional<std::string> targetViewName;

    /// Watches `loader` from now on. A placeholder that is showing stays, and is refreshed.
    void ReStart();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    Engine::Routine CheckAsync();
    Engine::Routine LoadCommonGUI();
    void KeepTemplate(const Ref<Engine::SceneObject>& source);
    void InitLoadView();
    bool FindViewFactory();
    void DestoryObject();

    Ref<Engine::LuaFunction> G_FUNC_CREATE_VIEW;
    Ref<Engine::LuaTable> m_LuaView;
};
