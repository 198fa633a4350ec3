/*
 * Carries out requests made through XSInterface by handing them to the asset system, the main
 * avatar, the weather, the quality settings, the active scene and the Lua scripts. Loads finish
 * later, through a callback or a routine that the caller waits for. Script calls reach the global
 * table through ScriptGlobals, and an exception thrown by the called function ends as a log line.
 * Several services may be absent, such as the script host, the weather manager, the shadows or the
 * active scene; the call then does nothing or returns null.
 */
#include "scene/XSInterfaceImpl.h"

#include "assets/AssetUtility.h"
#include "avatar/entity/XAvatar.h"
#include "avatar/entity/XAvatarPart.h"
#include "avatar/entity/XAvatarPartMaterialQuality.h"
#include "avatar/entity/XMaterialComponent.h"
#include "core/XLogger.h"
#include "core/XUtility.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/ui/text/MeshText.h"
#include "render/QualityManager.h"
#include "render/XCamera.h"
#include "render/XProjShadow.h"
#include "render/quality/BloomQuality.h"
#include "scene/WeatherManager.h"
#include "scene/XScene.h"
#include "script/LuaEnvironment.h"
#include "ui/controls/XTouchDrag.h"
#include "ui/controls/XTouchPinch.h"
#include "ui/images/XNoDrawingView.h"

using namespace Engine;
using namespace AssetManagement;

namespace {

using PartInfo = XSInterface::PartInfo;

// Passed to ChangeWeather for the part that should stay as it is.
constexpr int kUnchanged = -1;

// The member pointer selects which template field is filled. Part and name are taken by value,
// because the routine outlives the call that started it.
Routine LoadTemplate(Ref<PartInfo> part, std::string assetName, Ref<SceneObject> PartInfo::*slot) {
    // A filled slot is kept, so running the routine again on the same part loads only what is
    // still missing.
    if ((*part).*slot || assetName.empty()) co_return;
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(assetName);
    if (!loader) co_return;
    loader->Update();
    co_await loader;
    // On an error the slot stays empty and the routine ends normally, so LoadStoryPartRoutine goes
    // on to the next template.
    if (loader->Error().empty()) (*part).*slot = loader->GetRawObject<SceneObject>();
}

// Asks the cache only and starts no load. An absent path and an empty one both give null.
Ref<SceneObject> CachedTemplate(const std::optional<std::string>& assetName) {
    return assetName && !assetName->empty() ? AssetCache::GetRawObject<SceneObject>(*assetName) : nullptr;
}

/// None while the script host is not there.
Ref<LuaTable> ScriptGlobals() {
    const Ref<LuaRuntime> runtime = LuaEnvironment::Instance() ? LuaEnvironment::LuaEnv() : nullptr;
    return runtime ? runtime->globals() : nullptr;
}

Ref<XProjShadow> ShadowsOf(bool isUI) {
    return isUI ? XProjShadow::gui() : XProjShadow::scene();
}

} // namespace

void XSInterfaceImpl::LoadAsset(const std::string& assetName, Callback<void(Ref<Object>)> callback) {
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<Object>(assetName);
    // A refused name is told before this call returns; the asset system has logged why.
    if (!loader) return callback(nullptr);
    if (callback)
        WhenLoaded(loader, [callback](Ref<AssetInternalLoader> done) { callback(done->GetRawObject<Object>()); });
}

Ref<AssetLoader> XSInterfaceImpl::LoadAssetRoutine(const std::string& assetName) {
    return AssetUtility::PreLoadAsset(assetName);
}

// Loads the five templates one after another, so the total time is the sum of the loads. The
// callback comes once, at the end, even when some or all of the templates could not be loaded; it
// has to check each one it needs.
Routine XSInterfaceImpl::LoadStoryPartRoutine(Ref<PartInfo> part, Callback<void(Ref<PartInfo>)> callback) {
    co_await LoadTemplate(part, part->assetName, &PartInfo::assetTemplate);
    co_await LoadTemplate(part, part->bodyAssetName, &PartInfo::bodyAssetTemplate);
    co_await LoadTemplate(part, part->hairAssetName, &PartInfo::hairAssetTemplate);
    co_await LoadTemplate(part, part->faceAssetName, &PartInfo::faceAssetTemplate);
    co_await LoadTemplate(part, part->boneEffectName, &PartInfo::boneEffectAssetTemplate);
    callback(part);
}

void XSInterfaceImpl::DestroyAsset(const Ref<Object>& obj, float t) {
    AssetUtility::DestroyAsset(obj, t);
}

bool XSInterfaceImpl::CacheContainsRawObject(const std::string& assetName) {
    return AssetCache::ContainsRawObject(assetName);
}

bool XSInterfaceImpl::CacheContainsRawObject(const Ref<Object>& obj) {
    return AssetCache::ContainsRawObject(obj);
}

Ref<Object> XSInterfaceImpl::CacheInstantiateRawObject(const std::string& assetName, const Ref<Transform>& parent) {
    return AssetCache::InstantiateObject<Object>(assetName, parent);
}

void XSInterfaceImpl::CallEntityFunction(const std::string& func, const std::vector<Any>& args, bool useCallEntity) {
    const Ref<LuaTable> globals = ScriptGlobals();
    if (!globals) return;
    const char* path = useCallEntity ? "FightRoleData.localPlayer.centity" : "FightRoleData.localPlayer";
    // The lookups stand inside the block as well, so an exception raised while walking the path is
    // logged like one from the function itself.
    try {
        const auto entity = globals->GetPath<Ref<LuaTable>>(path);
        if (!entity)
            return XLogger::WARNING_Format("XSInterfaceImpl::CallEntityFunction {0} null, funName={1}", path, func);
        const auto function = entity->GetPath<Ref<LuaFunction>>(func);
        if (!function)
            return XLogger::WARNING_Format("XSInterfaceImpl::CallEntityFunction {0}:{1} is null", path, func);
        // The entity goes first, as the `self` that a Lua method called with a colon expects.
        function->Call(entity, VarArgs(args.begin(), args.end()));
    } catch (const std::exception& failure) {
        XLogger::WARNING_Format("XSInterfaceImpl::CallEntityFunction {0}:{1}  {2}", path, func, failure.what());
    }
}

void XSInterfaceImpl::DoLuaAction(double actionCode, const std::string& type) {
    constexpr const char* kModule = "ActionModule";
    const Ref<LuaTable> globals = ScriptGlobals();
    if (!globals) return;
    const std::string eventPath = Format("EventDefine.{0}", type);
    // Looked up before the dispatcher and outside the try block, so an unknown event reaches the
    // caller as a failure, even if the dispatcher is absent too. A type "A" is read from
    // EventDefine.A.
    const auto eventId = globals->GetPath<std::optional<int>>(eventPath);
    if (!eventId) Fail("the scripts define no {}", eventPath);
    const auto dispatch = globals->GetPath<Ref<LuaFunction>>("Dispatcher.dispatchEvent");
    if (!dispatch) return XLogger::ERROR_Format("XSInterfaceImpl::DoLuaAction {0}:dispatchEvent is null", kModule);

    const Ref<LuaTable> message = globals->NewTable();
    message->Set("isCSCall", true);
    message->Set("actionCode", actionCode);
    try {
        // Called without a `self`, unlike the entity functions: the event id is the first argument
        // and the message table the second.
        dispatch->Call(*eventId, message, nullptr);
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("XSInterfaceImpl::DoLuaAction {0}:dispatchEvent  {1}", kModule, failure.what());
    }
}

Ref<Object> XSInterfaceImpl::FindXSceneObject(const Type* type, const std::string& relative) {
    const Ref<XScene> scene = XScene::activeXScene();
    // Only the active scene is searched, and an empty path gives null, not the scene's root.
    return scene && !relative.empty() ? scene->FindObject(type, relative) : nullptr;
}

Ref<XSInterface::AvatarPartInfo> XSInterfaceImpl::GetMainAvatarPart(int type) {
    const Ref<XAvatar> avatar = XAvatar::main();
    const Ref<XAvatarPart> part = avatar ? avatar->GetPart(type) : nullptr;
    if (!part) return nullptr;
    // From here on the result is not null, but either template in it may be: each depends on its
    // own path and on the cache.
    const auto info = New<XSInterface::AvatarPartInfo>();
    info->sklTemplate = CachedTemplate(part->doneSkeletonPath());
    info->meshTemplate = CachedTemplate(part->doneMeshPath());
    return info;
}

void XSInterfaceImpl::SetAvatarPartMatQuality(const Ref<SceneObject>& go, bool isUI) {
    const auto quality = go->GetOrAddComponent<XAvatarPartMaterialQuality>();
    quality->isUI = isUI;
    // Set for scene objects and left untouched for UI ones, so a later call with `isUI` does not
    // switch it off again.
    if (!isUI) quality->materialAutoQuality = true;
    go->GetOrAddComponent<XMaterialComponent>();
}

void XSInterfaceImpl::SetBloomQuality(const Ref<SceneObject>& go, bool isUI) {
    if (go->GetComponent<BloomQuality>()) return;
    go->AddComponent<BloomQuality>()->isUI = isUI;
}

void XSInterfaceImpl::AddCastShadow(const Ref<Renderer>& renderer, bool isUI) {
    // Interface and scene have separate shadow objects, so a renderer has to be removed with the
    // same `isUI` it was added with.
    if (const Ref<XProjShadow> shadows = ShadowsOf(isUI)) shadows->AddCast(renderer);
}

void XSInterfaceImpl::RemoveCastShadow(const Ref<Renderer>& renderer, bool isUI) {
    if (const Ref<XProjShadow> shadows = ShadowsOf(isUI)) shadows->RemoveCast(renderer);
}

void XSInterfaceImpl::ChangeWeather(int weather, int skylight) {
    const Ref<WeatherManager> manager = WeatherManager::Instance();
    if (!manager) return;
    // Weather goes first, because SetSkylight applies the current weather at once and would
    // otherwise apply the old one. ChangeWeather(1, -1) starts the gradual change to wetness and
    // leaves the skylight alone.
    if (weather != kUnchanged) manager->SetWeather(weather);
    if (skylight != kUnchanged) manager->SetSkylight(WeatherManager::Skylight(skylight));
}

void XSInterfaceImpl::ChangeTextToMeshText(const std::string& content, const Ref<SceneObject>& go) {
    // Nothing here looks for a MeshText that is already there, so this is meant for one call per
    // object. The same goes for the three helpers below.
    if (go) go->AddComponent<MeshText>()->set_text(content);
}

void XSInterfaceImpl::AddTouchDrag(const Ref<SceneObject>& go, Callback<void(Ref<PointerEvent>)> callback) {
    if (go) go->AddComponent<XGUI::XTouchDrag>()->onDrag = callback;
}

void XSInterfaceImpl::AddTouchPinch(const Ref<SceneObject>& go, Callback<void(float)> callback) {
    if (go) go->AddComponent<XGUI::XTouchPinch>()->onPinch = callback;
}

void XSInterfaceImpl::AddNoDrawingView(const Ref<SceneObject>& go) {
    if (go) go->AddComponent<XGUI::XNoDrawingView>();
}

Color XSInterfaceImpl::GetUintToColor(uint32_t color) {
    Color result;
    XUtility::UintToColor(color, result);
    return result;
}

int XSInterfaceImpl::GetQualityLevel() {
    return QualityManager::currentLevelInt();
}

void XSInterfaceImpl::AddQualityEvent(Callback<void(int, int)> callback) {
    // The event keeps the callback, so whoever adds one has to hand the same one to
    // RemovieQualityEvent before its target goes away.
    QualityManager::onChangeEx.Add(callback);
}

void XSInterfaceImpl::RemovieQualityEvent(Callback<void(int, int)> callback) {
    QualityManager::onChangeEx.Remove(callback);
}

Ref<Camera> XSInterfaceImpl::GetMainCamera() {
    return XCamera::mainCamera();
}
