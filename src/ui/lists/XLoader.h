#pragma once

#include "ui/views/XView.h"

namespace AssetManagement {
class AssetInternalLoader;
}

namespace XGUI {

/// Loads one template asset and makes one item from it for the scripts to fill. The template may instead be given
/// with the view. A load that fails makes nothing.
class XLoader : public XView {
public:
    /// The item that the loader made.
    class LoaderItemRenderer : public Engine::Counted {
    public:
        int instanceID() const { return m_InstanceID; }
        Ref<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
        Ref<Engine::Transform> transform() const { return m_Transform; }
        /// Destroys the item's object.
        void Destroy();

    private:
        friend class XLoader;

        int m_InstanceID = 0;
        Ref<Engine::SceneObject> m_SceneObject;
        Ref<Engine::Transform> m_Transform;
    };

    using LoaderEvent = Engine::Event<void(Ref<LoaderItemRenderer> item)>;

    /// When the item has been made, before the scripts are asked to fill it.
    PROPERTY LoaderEvent& onCreateRenderer() { return m_OnCreateRenderer; }
    /// Asks the scripts to fill the item.
    PROPERTY Engine::Event<void()>& onUpdateRendererLua() { return m_OnUpdateRendererLua; }
    Ref<LoaderItemRenderer> render;

    const std::string& templateAsset() const { return m_TemplateAsset; }
    /// Only stores the name; StartLoad loads it.
    void set_templateAsset(const std::string& name);

    /// Loads the template, unless it has no name, is there already or is loading.
    virtual void StartLoad();
    /// Asks the scripts to fill the item again, when there is one.
    virtual void ForceRefresh();

    void ClearEvent() override;
    void OnDestroy() override;

protected:
    /// Runs when the template's load has ended, whether or not it succeeded.
    virtual void OnLoadComplete();
    /// Starts the load, as StartLoad does.
    void LoadTemplate();
    /// Forgets the running load, and makes the template available when the load succeeded.
    void TakeTemplate(const Ref<AssetManagement::AssetInternalLoader>& load);
    /// Releases the template when the asset system gave it.
    void ReleaseTemplate();

    STORED Ref<Engine::SceneObject> m_Template;
    STORED std::string m_TemplateAsset;
    Ref<AssetManagement::AssetInternalLoader> m_Loader;

private:
    LoaderEvent m_OnCreateRenderer;
    Engine::Event<void()> m_OnUpdateRendererLua;

    void LoadDone(Ref<AssetManagement::AssetInternalLoader> load);
    void MakeItem();
};

} // namespace XGUI
