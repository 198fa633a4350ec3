/*
 * Turns one named asset into one item and lets event handlers fill it. StartLoad begins the load,
 * LoadDone receives its end, and OnLoadComplete makes the item and raises first onCreateRenderer,
 * then onUpdateRendererLua. m_Loader marks a running load and m_Template a finished one; while
 * either is set, another start does nothing.
 */
#include "ui/lists/XLoader.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "assets/PreCreateCachePool.h"
#include "core/EngineExtension.h"
#include "engine/scene/Guarded.h"

using namespace AssetManagement;
using namespace Engine;

namespace XGUI {

void XLoader::LoaderItemRenderer::Destroy() {
    if (m_SceneObject) m_SceneObject->Destroy();
}

void XLoader::set_templateAsset(const std::string& name) {
    if (name != m_TemplateAsset) m_TemplateAsset = name;
}

void XLoader::StartLoad() {
    LoadTemplate();
}

void XLoader::LoadTemplate() {
    if (m_TemplateAsset.empty() || m_Template || m_Loader) return;
    m_Loader = AssetUtility::LoadAsset<SceneObject>(m_TemplateAsset);
    WhenLoaded(m_Loader, {this, &XLoader::LoadDone});
}

void XLoader::LoadDone(Ref<AssetInternalLoader> load) {
    // A load that is no longer the current one, or that ends after destruction, is ignored.
    if (load != m_Loader || IsDestroyed()) return;
    TakeTemplate(load);
    OnLoadComplete();
}

void XLoader::TakeTemplate(const Ref<AssetInternalLoader>& load) {
    if (load->Error().empty()) m_Template = load->GetRawObject<SceneObject>();
}

void XLoader::OnLoadComplete() {
    // Cleared after a failure too: LoadTemplate refuses to start while it is set, so a later
    // StartLoad can try again.
    m_Loader = nullptr;
    if (!m_Template) return;
    MakeItem();
    ForceRefresh();
}

void XLoader::MakeItem() {
    // An instance from the pool is preferred to a new one; it is moved under this transform and
    // back to its anchor.
    Ref<SceneObject> object = PreCreateCachePool::TryGetSceneObject(m_TemplateAsset);
    if (object) {
        EngineExtension::SetParentOEx(object->transform(), transform());
        if (object->transform()->hasRect()) object->transform()->set_anchoredPosition(Vector2::zero());
    } else
        object = m_Template->Instantiate(transform());
    object->SetActive(true);
    render = New<LoaderItemRenderer>();
    render->m_SceneObject = object;
    render->m_Transform = object->transform();
    render->m_InstanceID = object->instanceId();
    RaiseGuarded(this, "onCreateRenderer", m_OnCreateRenderer, render);
}

void XLoader::ForceRefresh() {
    if (render) RaiseGuarded(this, "onUpdateRendererLua", m_OnUpdateRendererLua);
}

void XLoader::ClearEvent() {
    XView::ClearEvent();
    m_OnCreateRenderer.Clear();
    m_OnUpdateRendererLua.Clear();
}

void XLoader::ReleaseTemplate() {
    // A template that the cache does not know is left alone. After a release the name is empty as
    // well, so StartLoad does nothing until a new one is set.
    if (m_Template && AssetCache::ContainsRawObject(m_Template)) {
        AssetUtility::DestroyAsset(std::exchange(m_Template, nullptr), 0);
        m_TemplateAsset.clear();
    }
}

void XLoader::OnDestroy() {
    // Keeps the object alive to the end, even if dropping handlers releases the last other
    // reference.
    const Ref self(this);
    if (const auto pending = std::exchange(m_Loader, nullptr)) pending->onComplete.Remove(this, &XLoader::LoadDone);
    ClearEvent();
    render = nullptr;
    ReleaseTemplate();
    XView::OnDestroy();
}

} // namespace XGUI
