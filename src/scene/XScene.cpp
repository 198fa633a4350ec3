/*
 * Loads, activates and unloads scenes, with one record per asset name in a shared map. A request
 * runs as a routine: UnloadAllScene waits for its turn, then either activates a scene that is
 * already there or unloads the others and calls LoadInternalScene. A load reports through two
 * events: the engine's `onLoaded` hands over the scene, and the loader's `onComplete` ends the
 * loading state and reports failures. UnloadScene waits for a running load before it gives back
 * the engine scene and the bundle. What a scene shows hangs below its root object named XScene.
 */
#include "scene/XScene.h"

#include "assets/AssetManager.h"
#include "assets/AssetUtility.h"
#include "core/EngineExtension.h"
#include "core/TimerManager.h"
#include "core/XLogger.h"
#include "engine/content/AssetName.h"
#include "engine/content/Requests.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "render/XCamera.h"
#include "render/XProjShadow.h"
#include "render/environment/XEnvironmentSetting.h"
#include "render/imageeffects/ColorCorrectionRamp.h"
#include "render/quality/ParticleQualityComponent.h"
#include "scene/RendererLightmapData.h"
#include "scene/XSceneMatQuality.h"

using namespace Engine;
using namespace AssetManagement;

namespace {

constexpr const char* kMatQualityKey = "GLOBAL_SCENE_MAT_QUALITY";
constexpr const char* kRootName = "XScene";
constexpr const char* kEmptySceneName = "Empty";
constexpr float kEmptyCameraDepth = -99;

// `active` and `activeLast` are references of their own, so a record taken out of the map lives on
// while one of them names it.
struct Records {
    Ref<XScene::SceneMap> byName = New<XScene::SceneMap>();
    Ref<XScene> active;
    Ref<XScene> activeLast;
};

GameStatic<Records> s_Records;

// The flags belong to a single request, so they are cleared when it ends and do not reach the next
// one.
void ClearRequestFlags() {
    XScene::thisLoadNoUnloadasset = XScene::thisLoadNoUnloadassetBefore = false;
}

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    XScene::GLOBAL_SCENE_MAT_QUALITY = kMatQualityKey;
    XScene::onProgress.Clear();
    XScene::onProgressLoader.Clear();
    XScene::onComplete.Clear();
    XScene::onError.Clear();
    XScene::staticBatchingEnabled = XScene::testErr = false;
    ClearRequestFlags();
});

Ref<XScene> FindRecord(const std::string& assetName) {
    const Ref<XScene>* record = s_Records->byName->Find(assetName);
    return record ? *record : nullptr;
}

/// A scene is named after its asset, without the extension.
bool IsSceneOf(const Scene& scene, std::string_view assetPath) {
    const std::string_view file = AssetName::OfPath(assetPath);
    return AssetName::Same(scene.name(), file) || AssetName::Same(scene.name(), AssetName::Stem(file));
}

void RaiseComplete() {
    RaiseGuarded(nullptr, "XScene.onComplete", XScene::onComplete);
}

/// A request would share a handle that is done, such as that of a preload, and that opens no scene any more.
bool IsHandleEnding(const std::string& assetName) {
    const Ref<AssetInternalLoader>* loader = AssetManager::Instance()->assetLoader()->Find(assetName);
    return loader && (*loader)->IsDone();
}

} // namespace

std::string XScene::GLOBAL_SCENE_MAT_QUALITY = kMatQualityKey;
Event<void(float)> XScene::onProgress;
Event<void(Ref<XScene::Loader>)> XScene::onProgressLoader;
Event<void()> XScene::onComplete;
Event<void(Ref<XScene::Loader>)> XScene::onError;

Ref<XScene::SceneMap> XScene::xScenes() {
    return s_Records->byName;
}

Ref<XScene> XScene::activeXScene() {
    return s_Records->active;
}

Ref<XScene> XScene::activeLastXScene() {
    return s_Records->activeLast;
}

void XScene::LoadScene(const std::string& assetName, Mode mode) {
    TimerManager::AddRoutine(UnloadAllScene(assetName, mode, false));
}

void XScene::PreLoadScene(const std::string& assetName, Mode mode) {
    TimerManager::AddRoutine(UnloadAllScene(assetName, mode, true));
}

void XScene::UnLoadAllScene() {
    // An empty name in single mode spares no named record and loads nothing afterwards, which
    // leaves the empty scene.
    LoadScene("", Mode::Single);
}

bool XScene::ReLoadErrScene(const std::string& assetName) {
    const Ref<XScene> record = FindRecord(assetName);
    if (!record) {
        XLogger::ERROR_Format("XScene:ReLoadErrScene not exist  {0}", assetName);
        return false;
    }
    TimerManager::AddRoutine(Reload(record));
    return true;
}

Routine XScene::Reload(Ref<XScene> record) {
    // The record has to leave the map first; otherwise the request below could find it there with
    // a living scene and merely activate it. The reference held by this routine keeps the record
    // alive meanwhile.
    co_await record->UnloadScene(true);
    LoadScene(record->assetName, record->loadSceneMode);
}

void XScene::CreateEmptyScene() {
    // Can be called repeatedly: an empty scene that is already there is used again.
    if (Scenes::Find(kEmptySceneName)) return;
    const Ref<SceneObject> camera = SceneObject::CreateTemplate("EmptyCamera");
    camera->AddComponent<Camera>()->depth = kEmptyCameraDepth;
    Scenes::Create(kEmptySceneName)->Adopt(camera);
}

Routine XScene::UnloadAllScene(std::string assetName, Mode mode, bool isPreload) {
    co_await WaitForTurn(assetName);

    // As they are now: what a listener of `onComplete` asks for is not this request's to unload.
    const std::vector<Ref<XScene>> records = xScenes()->Values();
    // Found here means loaded, since WaitForTurn lets a name pass only without a record or with a
    // living scene. The request then just switches to that scene, and `onComplete` follows a frame
    // later, as it does after a real load.
    const Ref<XScene> loaded = FindRecord(assetName);
    if (loaded) {
        loaded->ActivedScene();
        loaded->DisabledOtherScene();
        co_await NextFrame();
        RaiseComplete();
    } else if (mode == Mode::Single) {
        CreateEmptyScene();
    }

    // A preload leaves the other scenes standing. They go when the scene is really asked for: that
    // request finds the record, shows it, and then unloads the rest one by one.
    if (mode == Mode::Single && !isPreload) {
        for (const Ref<XScene>& record : records)
            if (record->assetName != assetName) co_await record->UnloadScene(true);
    }
    // A later request may have unloaded the activated scene by now; that is no reason to bring it back.
    if (loaded)
        ClearRequestFlags();
    else if (!assetName.empty())
        LoadInternalScene(assetName, mode, isPreload);
}

/// Ends when nothing is loading and the name has either no record or one with a living scene.
Routine XScene::WaitForTurn(std::string assetName) {
    // Each wait is followed by a fresh look at the map, because other requests may have added or
    // removed records in the meantime.
    for (;;) {
        const Ref<XScene> known = FindRecord(assetName);
        const auto isLoading = [](const Ref<XScene>& record) { return record->isLoading(); };
        if (std::ranges::any_of(xScenes()->Values(), isLoading) || IsHandleEnding(assetName)) {
            co_await NextFrame();
        } else if (known && !known->HasScene()) {
            // By the key: a script may have filed the record under another name than its own.
            xScenes()->Remove(assetName);
            co_await known->UnloadScene(true);
        } else {
            co_return;
        }
    }
}

void XScene::LoadInternalScene(const std::string& assetName, Mode mode, bool isPreload) {
    // Several requests can pass WaitForTurn together and then spend frames unloading. If another
    // one has filed this name by now, the load is left to it.
    if (ContainsScene(assetName)) return ClearRequestFlags();
    const auto record = New<XScene>(assetName, mode);
    // Counted before the load, so it is the index at which the new scene's lightmaps begin: with 4
    // present, the offset is 4.
    if (mode == Mode::Additive) record->lightmapDataIndexOffset = Lightmaps::count();
    // Filed before the load starts, so that WaitForTurn sees it and holds back later requests.
    xScenes()->Set(assetName, record);
    record->Load(isPreload);
}

// Looks only at records in the map; one that was removed no longer holds its scene in this sense.
bool XScene::IsHeld(const Ref<Scene>& scene) {
    return std::ranges::any_of(xScenes()->Values(),
                               [&](const Ref<XScene>& record) { return record->m_EngineScene == scene; });
}

void XScene::Load(bool isPreload) {
    if (m_Loader) return;
    m_IsPreload = isPreload;
    const Ref<Loader> loader =
        AssetManager::Options() ? AssetUtility::LoadScene(assetName, int(loadSceneMode)) : nullptr;
    if (!loader) {
        // Reported in the next frame, as a load's end is, so that no listener hears of it inside this call.
        const Ref<XScene> self(this);
        return Frame::Post(
            [self, reason = Format("no loader for {0}", assetName)] { self->ReportFailure(nullptr, reason); });
    }

    m_Loader = loader;
    // The bundle counts as held from the start of the load, whatever its outcome, until
    // UnloadScene gives it back once.
    m_IsLoading = m_HoldsBundle = true;
    m_IsUnload = m_IsUnloadStarted = false;
    Scenes::onLoaded.Add(this, &XScene::OnEngineSceneLoaded);
    loader->onProgress.Add(this, &XScene::OnAssetProgress);
    loader->onComplete.Add(this, &XScene::OnAssetLoadComplete);
}

void XScene::OnAssetProgress(float v) {
    onProgress(v);
    onProgressLoader(m_Loader.Lock());
}

void XScene::OnEngineSceneLoaded(Ref<Scene> scene, Mode) {
    // The event is raised for scenes of other records too, so the record needs a running operation
    // of its own and a matching name.
    const bool isOwn = m_Loader && m_Loader->asyncOperation() && IsSceneOf(*scene, m_Loader->assetName());
    // With `testErr` the scene is left unclaimed on purpose, and OnAssetLoadComplete raises the
    // error instead.
    if (!isOwn || testErr) return;
    StopListening();
    TimerManager::AddRoutine(OnComplete(scene));
}

void XScene::OnAssetLoadComplete(Ref<Loader> loader) {
    // Loading state and loader are cleared before anything is reported, so that listeners see the
    // load as ended and a waiting UnloadScene can go on.
    m_IsLoading = false;
    m_Loader.Reset();
    StopListening();
    const auto request = loader->asyncOperation().As<SceneRequest>();
    // A scene that arrived without being taken over is remembered, so that UnloadScene can still
    // remove it.
    if (request && request->scene() != m_EngineScene) m_UnclaimedScene = request->scene();

    // Once unloading has begun, nobody is told how the load ended.
    if (m_IsUnloadStarted) return;
    if (testErr)
        RaiseGuarded(nullptr, "XScene.onError", onError, loader);
    else if (!loader->Error().empty())
        ReportFailure(loader, loader->Error());
    else if (!m_EngineScene)
        ReportFailure(loader, Format("{0} gave no scene", assetName));
}

void XScene::StopListening() {
    Scenes::onLoaded.Remove(this, &XScene::OnEngineSceneLoaded);
}

void XScene::ReportFailure(const Ref<Loader>& loader, const std::string& reason) {
    // The loader is null when none could be made, so listeners have to allow for that.
    RaiseGuarded(nullptr, "XScene.onError", onError, loader);
    const std::string message = Format("XScene.OnAssetLoadComplete Error {0}", reason);
    XLogger::ERROR(message);
    XLogger::ReportException("场景加载异常", message, "XScene::OnAssetLoadComplete");
}

Routine XScene::OnComplete(Ref<Scene> scene) {
    // Done before the first wait, so the scene is claimed and set up a frame before `onComplete`
    // tells anyone.
    InitScene(scene);
    co_await NextFrame();
    RaiseComplete();
    ClearRequestFlags();
}

Routine XScene::UnloadScene(bool remove) {
    m_IsUnload = true;
    // A repeated call still updates the records, for instance to remove the entry, but returns
    // without waiting for the first call to finish.
    const bool isRepeat = std::exchange(m_IsUnloadStarted, true);
    m_XSceneRootTransform = nullptr;
    StopListening();
    if (s_Records->activeLast == this) s_Records->activeLast = nullptr;
    // Compared with this record, because a later one may already be filed under the same name and
    // must stay.
    if (remove && FindRecord(assetName) == this) xScenes()->Remove(assetName);
    if (isRepeat) co_return;

    // A load cannot be called off, and needs its bundle to the end.
    while (m_Loader) co_await NextFrame();
    // A later record of the same name may have shared that load, and has then taken over its scene and its bundle.
    if (m_UnclaimedScene && IsHeld(m_UnclaimedScene)) co_return;

    if (const Ref<Scene> scene = SceneToUnload(); scene && scene->isLoaded()) {
        // Made before the unload, so that a scene with a camera remains when the last one goes.
        if (Scenes::GetLoaded().size() == 1) CreateEmptyScene();
        Scenes::Unload(scene);
    }

    // It takes a frame either way, so that reloading from `onError` cannot recurse.
    if (std::exchange(m_HoldsBundle, false))
        co_await AssetManager::Instance()->UnloadScene(assetName);
    else
        co_await NextFrame();
}

/// A record that never got a scene takes the active one with it, unless that is another record's.
Ref<Scene> XScene::SceneToUnload() const {
    if (m_EngineScene) return m_EngineScene;
    if (m_UnclaimedScene) return m_UnclaimedScene;
    const Ref<Scene> active = Scenes::active();
    return active->name() != kEmptySceneName && !IsHeld(active) ? active : nullptr;
}

void XScene::InitScene(const Ref<Scene>& scene) {
    m_EngineScene = scene;
    if (m_IsPreload) {
        // Hiding the root is all a preload does. `m_XSceneRootTransform` stays null, which makes
        // ActivedScene do the full set-up when the scene is first shown.
        if (const Ref<SceneObject> root = FindRoot()) root->SetActive(false);
        return;
    }
    DisabledOtherScene();
    ActivedScene();
    if (!m_XSceneRootTransform)
        XLogger::WARNING_Format("XScene::InitScene. m_XSceneRoot is null  rootCount = {0}", scene->rootCount());
}

void XScene::DisabledOtherScene() {
    // What counts is the mode this record was loaded with, not that of the current request.
    // Records loaded in single mode leave the others as they are here.
    if (loadSceneMode != Mode::Additive) return;
    for (const Ref<XScene>& other : xScenes()->Values())
        if (other != this && other->isAddDisabledRoot) EngineExtension::SetActive(other->m_XSceneRootTransform, false);
}

void XScene::ActivedScene() {
    s_Records->activeLast = std::exchange(s_Records->active, this);
    Scenes::set_active(m_EngineScene);
    // Runs only while the root is unknown, so activating a scene again does not add a second
    // XSceneMatQuality.
    if (const Ref<SceneObject> root = m_XSceneRootTransform ? nullptr : FindRoot()) {
        // Read before the root is shown below, so a root that is still hidden at this point gets
        // no environment setting, and SetEnvActive then does nothing.
        if (root->activeSelf()) m_EnvironmentSetting = root->GetComponentInChildren<XEnvironmentSetting>();
        m_MatQuality = root->AddComponent<XSceneMatQuality>();
        m_XSceneRootTransform = root->transform();
    }
    EngineExtension::SetActive(m_XSceneRootTransform, true);

    // These steps run on every activation and after the root has been found, since all but
    // InitLight search below it.
    InitLight();
    InitActivedCamera();
    InitLightmapDataIndexOffset();
    InitEffectQuality();
}

Ref<SceneObject> XScene::FindRoot() const {
    for (const Ref<SceneObject>& root : m_EngineScene->GetRootObjects())
        if (root->name() == kRootName) return root;
    return nullptr;
}

void XScene::InitLight() {
    const Ref<Light> sun = RenderSettings::sun();
    if (!sun) return;
    m_MainLight = sun;
    // The engine's own shadows are switched off for the sun, and its light is handed to
    // XProjShadow instead.
    sun->shadows = LightShadows::None;
    XProjShadow::scene()->SetLight(sun);
}

void XScene::InitActivedCamera() {
    const Ref<SceneMember> cameras = FindObject(nullptr, "Cameras");
    if (!cameras || !cameras->sceneObject()->activeSelf()) return;
    for (const Ref<Camera>& camera : cameras->GetComponentsInChildren<Camera>()) {
        // Cameras that are already disabled are fine and pass silently; an enabled one is switched
        // off and logged as an error for the artists to check.
        if (!camera || !camera->enabled()) continue;
        EngineExtension::SetActive(camera, false);
        XLogger::ERROR_Format("XScene::InitActivedCamera {0} 美术检查是否是异常相机", camera->ToString());
    }
}

void XScene::InitLightmapDataIndexOffset() {
    // An offset of 0 means no lightmaps were there before this scene, so its indices need no
    // shift.
    if (loadSceneMode != Mode::Additive || lightmapDataIndexOffset <= 0 || !m_XSceneRootTransform) return;
    for (const auto& data : m_XSceneRootTransform->GetComponentsInChildren<RendererLightmapData>())
        data->lightmapIndex = lightmapDataIndexOffset;
}

void XScene::InitEffectQuality() {
    if (const Ref<SceneMember> effects = FindObject(nullptr, "Effects"))
        effects->GetOrAddComponent<ParticleQualityComponent>();
}

void XScene::InitCCRamp() {
    using XImageEffects::ColorCorrectionRamp;
    const Ref<ColorCorrectionRamp> found =
        FindObject(&Reflect::ClassOf<ColorCorrectionRamp>(), "Cameras/Camera_ramp").As<ColorCorrectionRamp>();
    const Ref<Camera> camera = XCamera::mainCamera();
    const Ref<ColorCorrectionRamp> ramp = camera ? camera->GetComponent<ColorCorrectionRamp>() : nullptr;
    // Cleared when the scene brings no ramp of its own, so that the previous scene's colours do
    // not stay on the main camera.
    if (ramp) ramp->textureRamp = found ? found->textureRamp : nullptr;
}

void XScene::InitStaticBatching() {
    if (!m_XSceneRootTransform) return;
    for (const Ref<Transform>& child : m_XSceneRootTransform->GetChildren()) {
        for (const Ref<Transform>& group : child->GetChildren()) {
            if (group->name() != "static" && group->name() != "Static") continue;
            // Only groups exactly two levels below the root are considered. The new name no longer
            // matches the test above, so a second call does not combine the same group again.
            group->set_name("StaticBatching");
            StaticBatching::Combine(group->sceneObject());
        }
    }
}

void XScene::SetEnvActive(bool active) {
    if (m_EnvironmentSetting) m_EnvironmentSetting->set_enabled(active);
}

Ref<SceneMember> XScene::FindObject(const Type* type, const std::string& relative) const {
    return EngineExtension::FindComponent(m_XSceneRootTransform, type, relative);
}
