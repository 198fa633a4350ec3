/*
 * Keeps a list of named panels and loads their templates while they are wanted. AddPanel only
 * registers; EnabledDisablePanel starts one LoadRoutine for each panel without an object, and
 * OnComplete creates the object and reports it through onPanelInit.
 */
#include "ui/views/XViewPanels.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using namespace AssetManagement;
using namespace Engine;

namespace XGUI {

bool XViewPanels::AddPanel(const std::string& name, const std::string& assetName, const Ref<Transform>& parent) {
    if (m_Panels.ContainsKey(name)) {
        Log::Error("XViewPanels.AddPanel  重复增加面板 name={0} assetName={1} parent={2}", name, assetName,
                   parent ? parent->ToString() : "");
        return false;
    }
    const auto panel = New<PanelInfo>();
    panel->panelName = name;
    panel->assetName = assetName;
    panel->parentTransform = parent;
    m_Panels.Add(name, panel);
    return true;
}

void XViewPanels::EnabledDisablePanel(bool isEnabled) {
    // Repeating the current state does nothing. A panel that is added while the state is on
    // therefore loads only after switching off and on again.
    if (std::exchange(m_IsWanted, isEnabled) == isEnabled) return;
    if (!isEnabled) return StopAllRoutines();
    for (const Ref<PanelInfo>& panel : m_Panels.Values())
        if (!panel->sceneObject) StartRoutine(LoadRoutine(panel));
}

// The routine holds its own reference to the panel, which stays valid across the wait.
Routine XViewPanels::LoadRoutine(Ref<PanelInfo> panel) {
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(panel->assetName);
    if (!loader) Fail("the template \"{}\" of the panel \"{}\" cannot be loaded", panel->assetName, panel->panelName);
    co_await loader;
    if (!loader->Error().empty())
        Log::Error("XViewPanels.LoadCoroutine  error={0}", loader->Error());
    else if (m_IsWanted)
        OnComplete(panel, loader);
}

void XViewPanels::OnComplete(const Ref<PanelInfo>& panel, const Ref<AssetInternalLoader>& loader) {
    // Stored before the event, so that listeners and a later switching on find the panel loaded.
    panel->sceneObject = loader->Instantiate<SceneObject>(panel->parentTransform);
    onPanelInit(panel->panelName, panel->sceneObject);
}

void XViewPanels::Clear() {
    // Loads are stopped first, so that none of them creates an object for a panel that has been
    // forgotten.
    StopAllRoutines();
    for (const Ref<PanelInfo>& panel : m_Panels.Values())
        if (panel->sceneObject) AssetUtility::DestroyAsset(panel->sceneObject);
    m_Panels.Clear();
}

} // namespace XGUI
