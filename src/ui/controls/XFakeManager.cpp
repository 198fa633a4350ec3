/*
 * Holds one instantiated backdrop on an object that survives scene changes. CreateFakeScene starts
 * a load, LoadComplete turns it into an inactive child and calls the waiting callback, and
 * UnloadFakeScene gives it up. The closed flag is kept beside the instance, not in it, so it can
 * be read without creating the manager and does not go away with it.
 */
#include "ui/controls/XFakeManager.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetManager.h"
#include "assets/AssetUtility.h"
#include "core/XLogger.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using namespace AssetManagement;

namespace {

struct FakeState {
    Ref<XFakeManager> s_Instance;
    bool isGuanbi = false;
};

GameStatic<FakeState> s_State;

} // namespace

Ref<XFakeManager> XFakeManager::Instance() {
    Ref<XFakeManager>& instance = s_State->s_Instance;
    if (!instance) {
        const Ref<SceneObject> object = SceneObject::Create("XFakeManager");
        object->KeepAcrossScenes();
        instance = object->AddComponent<XFakeManager>();
    }
    return instance;
}

bool XFakeManager::isGuanbi() {
    return s_State->isGuanbi;
}

void XFakeManager::set_isGuanbi(bool closed) {
    s_State->isGuanbi = closed;
}

void XFakeManager::CreateFakeScene(const std::string& scene) {
    // Detaching only this listener leaves the replaced load itself running for others who wait on
    // it.
    if (const Ref<AssetInternalLoader> previous = std::exchange(m_LoadScene, nullptr))
        previous->onComplete.Remove(this, &XFakeManager::LoadComplete);
    // The load is stored before the callback is attached, because LoadComplete accepts only the
    // load held in this field.
    m_LoadScene = AssetManager::Instance()->LoadBundleAsset<SceneObject>(scene);
    if (!m_LoadScene) return XLogger::ERROR("The fake scene " + scene + " cannot be loaded");
    WhenLoaded(m_LoadScene, {this, &XFakeManager::LoadComplete});
}

void XFakeManager::LoadComplete(Ref<AssetInternalLoader> load) {
    // A load that another request has replaced would show the wrong scene under the new name.
    if (load != m_LoadScene || IsDestroyed() || FakeScene || isGuanbi()) return;
    // Released before the error checks, so a failed load is not held on to. On failure the
    // callback is not called and stays set.
    m_LoadScene = nullptr;
    if (!load->Error().empty()) return XLogger::ERROR("The fake scene " + load->assetName() + ": " + load->Error());
    const Ref<SceneObject> scene = load->Instantiate<SceneObject>();
    if (!scene) return XLogger::ERROR("The fake scene " + load->assetName() + " is not a template");
    FakeScene = scene;
    scene->transform()->SetParent(transform());
    scene->SetActive(false);
    // The callback is taken out before it runs, so a new one that it sets is not wiped afterwards.
    std::exchange(onCompleteFun, nullptr)();
}

void XFakeManager::UnloadFakeScene() {
    if (const Ref<SceneObject> scene = std::exchange(FakeScene, nullptr)) AssetUtility::DestroyAsset(scene);
}

// While the flag is set, a scene that something else activated is hidden again in the same frame.
void XFakeManager::OnLateUpdate() {
    if (FakeScene && isGuanbi() && FakeScene->activeSelf()) FakeScene->SetActive(false);
}

void XFakeManager::OnDestroy() {
    if (const Ref<AssetInternalLoader> pending = std::exchange(m_LoadScene, nullptr))
        pending->onComplete.Remove(this, &XFakeManager::LoadComplete);
    onCompleteFun = nullptr;
}
