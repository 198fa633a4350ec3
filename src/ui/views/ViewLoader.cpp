/*
 * Watches a load and shows a placeholder with a script view until that load is done. ReStart
 * starts the watch, CheckAsync polls once a frame and requests the placeholder's template when it
 * is needed, and InitLoadView creates or refreshes instance and script view. When the load ends,
 * DestoryObject takes both down, while the template stays for the next time. The loader must be
 * set before ReStart is called.
 */
#include "ui/views/ViewLoader.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "core/XLogger.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using namespace AssetManagement;
using namespace Engine;

void ViewLoader::ReStart() {
    if (!loader) return XLogger::ERROR("ViewLoader::Start loader is null");
    const Ref self(this);
    StopAllRoutines();
    // Hands the new loader and targetViewName to the script view that is already showing.
    if (instanceLoadSceneObject) InitLoadView();
    StartRoutine(CheckAsync());
}

Routine ViewLoader::CheckAsync() {
    // Limits a watch to one request. If the template fails to load, the loop just goes on waiting
    // for the loader.
    bool isRequested = false;
    while (!loader->IsDone()) {
        // With checkDownload on, a load that finishes without downloading gets no placeholder.
        if (!instanceLoadSceneObject && !isRequested && (!checkDownload || loader->IsDownloading())) {
            isRequested = true;
            co_await LoadCommonGUI();
        }
        co_await NextFrame();
    }
    DestoryObject();
}

Routine ViewLoader::LoadCommonGUI() {
    if (AssetCache::ContainsRawObject(loadtemplate)) {
        KeepTemplate(AssetCache::GetRawObject<SceneObject>(loadtemplate));
    } else {
        const Ref<AssetInternalLoader> own = AssetUtility::LoadAsset<SceneObject>(loadtemplate);
        if (!own) co_return;
        own->Update();
        co_await own;
        if (!own->Error().empty()) co_return;
        KeepTemplate(own->GetRawObject<SceneObject>());
    }
    // The awaited load may have finished while the template was loading; a placeholder would then
    // come too late.
    if (!loader->IsDone()) InitLoadView();
}

void ViewLoader::KeepTemplate(const Ref<SceneObject>& source) {
    // Gives the template kept so far back to the asset system; passing null only gives back.
    if (const Ref<SceneObject> earlier = std::exchange(rawLoadSceneObject, source)) AssetUtility::DestroyAsset(earlier);
}

void ViewLoader::InitLoadView() {
    if (!rawLoadSceneObject) return;
    if (!instanceLoadSceneObject) instanceLoadSceneObject = rawLoadSceneObject->Instantiate(transform());
    // A failing script must not end the watch, or the placeholder would stay for good.
    Guarded(this, "InitLoadView", [&] {
        if (!FindViewFactory()) return;
        if (!m_LuaView) m_LuaView = Ref(G_FUNC_CREATE_VIEW)->Call<Ref<LuaTable>>(luaViewName, instanceLoadSceneObject);
        // The script may take the placeholder down during the refresh, which empties m_LuaView;
        // this reference keeps the table for the call.
        const Ref<LuaTable> view = m_LuaView;
        view->Set("asyncLoader", loader);
        view->Set("targetViewName", targetViewName);
        if (const auto refresh = view->Get<Ref<LuaFunction>>("on_open_refresh")) refresh->Call(view);
    });
}

bool ViewLoader::FindViewFactory() {
    // The function is looked up on first need and kept until OnDisable, so it is read from the
    // globals again after that.
    if (!G_FUNC_CREATE_VIEW && LuaRuntime::Current()) {
        G_FUNC_CREATE_VIEW = LuaRuntime::Current()->globals()->Get<Ref<LuaFunction>>("G_FUNC_CREATE_VIEW");
        if (!G_FUNC_CREATE_VIEW) XLogger::ERROR("ViewLoader::InitLoadView G_FUNC_CREATE_VIEW is null");
    }
    return bool(G_FUNC_CREATE_VIEW);
}

void ViewLoader::DestoryObject() {
    // The script view is disposed of while the instance it was made for still exists. Both members
    // are emptied first, so a repeated call, such as from OnDestroy, does nothing.
    if (const Ref<LuaTable> view = std::exchange(m_LuaView, nullptr); view && view->isUsable()) {
        if (const auto dispose = view->Get<Ref<LuaFunction>>("dispose"))
            Guarded(this, "dispose", [&] { dispose->Call(view); });
        else
            XLogger::ERROR("ViewLoader::OnDestroy dispose is null");
    }
    if (const Ref<SceneObject> instance = std::exchange(instanceLoadSceneObject, nullptr)) instance->DestroyImmediate();
}

void ViewLoader::OnEnable() {
    // Deactivation ends the watch, and nothing else would take the placeholder down.
    if (!instanceLoadSceneObject || !loader) return;
    StopAllRoutines();
    StartRoutine(CheckAsync());
}

void ViewLoader::OnDisable() {
    G_FUNC_CREATE_VIEW = nullptr;
}

void ViewLoader::OnDestroy() {
    DestoryObject();
    KeepTemplate(nullptr);
}
