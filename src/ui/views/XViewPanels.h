#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

namespace AssetManagement {
class AssetInternalLoader;
}

namespace XGUI {

/// The named sub-panels of a view, each from its own template and under its own parent. They load when they are wanted.
class XViewPanels : public Engine::Behaviour {
public:
    class PanelInfo : public Engine::Counted {
    public:
        std::string panelName;
        std::string assetName;
        /// None until it is loaded.
        Ref<Engine::SceneObject> sceneObject;
        Ref<Engine::Transform> parentTransform;
    };

    Engine::Event<void(std::string panelName, Ref<Engine::SceneObject> panel)> onPanelInit;

    /// Loads nothing. False, and an error in the log, for a name that is taken.
    bool AddPanel(const std::string& name, const std::string& assetName, const Ref<Engine::Transform>& parent);
    /// Switching on loads the panels that are missing; switching off abandons those loads and keeps the rest.
    void EnabledDisablePanel(bool isEnabled);
    /// Destroys and forgets every panel.
    void Clear();

protected:
    virtual void OnComplete(const Ref<PanelInfo>& panel, const Ref<AssetManagement::AssetInternalLoader>& loader);
    void OnDestroy() override { Clear(); }

private:
    Engine::Routine LoadRoutine(Ref<PanelInfo> panel);

    Engine::Map<std::string, Ref<PanelInfo>> m_Panels;
    bool m_IsWanted = false;
};

} // namespace XGUI
