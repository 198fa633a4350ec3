/*
 * Hands out scene objects for the map fight: a request is served from a pool or the asset cache
 * when possible, and otherwise starts a load and is finished when that ends. Head bar loads wait
 * in entityHPLoad, where OnUpdate polls them; the other loads give a listener to WhenLoaded.
 * Objects come back through the matching Push method with the path they were requested by, since
 * that path is the pool key. Jump links are a separate table, built from the scene on the first
 * lookup and dropped together with the pools.
 */
#include "mapfight/assets/MapftingAssets.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "assets/GopManager.h"
#include "assets/SceneObjectPool.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "mapfight/assets/MapftLoadWait.h"
#include "scene/jump/AutoJumpLinks.h"

using AssetManagement::AssetCache;
using AssetManagement::AssetUtility;
using Engine::SceneObject;

namespace RUdar::Scene {

namespace {

Engine::GameStatic<Ref<MapftingAssets>> s_Instance;

constexpr const char* kTemplateExtension = ".prefab";

const Engine::Type& SceneObjectType() {
    return Engine::Reflect::ClassOf<SceneObject>();
}

// Null without a manager, so that callers test one result instead of two.
Ref<SceneObjectPool> TryPool(const char* name) {
    const Ref<GopManager> manager = GopManager::Instance();
    return manager ? manager->TryGet(name) : nullptr;
}

// An unknown code gives null, which PreLoadSceneObject takes as nothing to do.
Ref<SceneObjectPool> PoolOfKind(int stype) {
    switch (stype) {
    case 1: return TryPool(GopManager::RoleEffect);
    case 2: return TryPool(GopManager::Effect);
    case 3: return TryPool(GopManager::Avatar);
    default: return nullptr;
    }
}

// A missing loader counts as a failure and is tested first, so that Error() is not called on null.
bool Failed(const MapftingAssets::Loader& loader) {
    return !loader || !loader->Error().empty();
}

} // namespace

Ref<MapftingAssets> MapftingAssets::instance() {
    return *s_Instance;
}

void MapftingAssets::OnCreate() {
    *s_Instance = this;
}

// Neither step runs a completion: pending head bars are forgotten, and the mirror's loader loses
// its listener so that it cannot call into a destroyed desk.
void MapftingAssets::OnDestroy() {
    entityHPLoad.clear();
    DropMirrorLoad();
}

// RoleEffect is left out because UnLoadAllPool adds it on request. MirrorScence is not listed
// either, so idle mirror scenes stay.
std::vector<std::string> MapftingAssets::unLoadPools() const {
    return {GopManager::Empty, GopManager::Effect, GopManager::Avatar, GopManager::AvatarEffect, GopManager::HPBar};
}

void MapftingAssets::UnLoadAllPool(bool cleanRole) {
    const Ref<GopManager> manager = GopManager::Instance();
    if (manager) {
        std::vector<std::string> names = unLoadPools();
        if (cleanRole) names.push_back(GopManager::RoleEffect);
        for (const std::string& name : names)
            if (const Ref<SceneObjectPool> pool = manager->Get(name)) pool->UnloadAll();
    }
    // Outside the manager check, so the links go even when there are no pools to empty.
    RelaseJumplinks();
}

void MapftingAssets::RelaseJumplinks() {
    // Leaves the optional without a value, which is what makes GetJumpLink build again. An empty
    // table would count as built, and no link would be found.
    totalJumpLinks.reset();
}

// Tries the pool, then the cache, then a load. In the first two cases the callback runs inside
// this call; after a load it runs from OnUpdate.
void MapftingAssets::GetEntityHPBar(const std::string& entityKey, const std::string& path,
                                    const Engine::Callback<void(Ref<Engine::Transform>)>& complete) {
    const Ref<SceneObjectPool> pool = TryPool(GopManager::HPBar);
    // Both cases return without calling back. While a key is pending, the path and callback of its
    // first request stand.
    if (!pool || entityHPLoad.contains(entityKey)) return;
    Ref<SceneObject> bar = pool->Get(path, false);
    if (!bar) bar = AssetCache::InstantiateObject<SceneObject>(path);
    if (bar) {
        complete(bar->transform());
        return;
    }
    const auto wait = New<MapftLoadWait>(path, SceneObjectType());
    wait->onComplete = [complete](const Loader& loader) {
        const Ref<SceneObject> made = Failed(loader) ? nullptr : loader->Instantiate<SceneObject>();
        complete(made ? made->transform() : nullptr);
    };
    entityHPLoad[entityKey] = wait;
}

// Works in two passes: completions may add or cancel head bars, which would disturb a loop running
// over the map itself, so the finished keys are gathered first.
void MapftingAssets::OnUpdate() {
    if (entityHPLoad.empty()) return;
    tempWait.clear();
    for (const auto& [key, wait] : entityHPLoad)
        if (wait->isDone()) tempWait.push_back(key);
    for (const std::string& key : tempWait) {
        const auto found = entityHPLoad.find(key);
        // An earlier completion may have cancelled this one.
        if (found == entityHPLoad.end()) continue;
        // The local reference keeps the wait alive once its entry is gone. The entry goes before
        // the completion runs, so that the completion can request a bar for the same key without
        // being turned away as pending.
        const Ref<MapftLoadWait> wait = found->second;
        entityHPLoad.erase(found);
        wait->CallFinish();
    }
    tempWait.clear();
}

void MapftingAssets::CancelHPLoad(const std::string& entityKey) {
    entityHPLoad.erase(entityKey);
}

// The path must be the one given to GetEntityHPBar, which looks in the pool under that key.
void MapftingAssets::PushHP(const std::string& path, const Ref<SceneObject>& bar) {
    if (const Ref<SceneObjectPool> pool = TryPool(GopManager::HPBar)) pool->Release(bar, path);
}

void MapftingAssets::PreLoadFightText(const std::string& path) {
    // Only a template already held stops the load. A second request made before the first has
    // arrived loads again, and OnFightText settles the duplicate.
    if (ft_text_obj.contains(path)) return;
    AssetManagement::WhenLoaded(AssetUtility::LoadAsset(path, SceneObjectType()), {this, &MapftingAssets::OnFightText});
}

void MapftingAssets::OnFightText(Loader loader) {
    if (Failed(loader)) return;
    const Ref<SceneObject> held = loader->GetRawObject<SceneObject>();
    if (!held) return;
    // The key comes from the object's name, not from the requested path: an object named "hit" is
    // held as "hit.prefab", and GetFtTextObj finds it only under that string.
    const auto [at, added] = ft_text_obj.try_emplace(held->name() + kTemplateExtension, held);
    // Two requests of one template before it arrived: the second reference goes back.
    if (!added) AssetCache::DestroyAsset(held);
}

// Does not wait: a caller that gets null has to ask again once the template has arrived.
Ref<SceneObject> MapftingAssets::GetFtTextObj(const std::string& path) {
    const auto found = ft_text_obj.find(path);
    if (found == ft_text_obj.end() || !found->second) {
        PreLoadFightText(path);
        return nullptr;
    }
    return found->second->Instantiate();
}

void MapftingAssets::DisposeFtText() {
    // The map is emptied first, so it does not hold templates that are being destroyed.
    const auto held = std::exchange(ft_text_obj, {});
    for (const auto& [name, object] : held) AssetCache::DestroyAsset(object);
}

void MapftingAssets::PreLoadSceneObject(int stype, const std::string& preName) {
    const Ref<SceneObjectPool> pool = PoolOfKind(stype);
    // A pool that already knows the name is left alone, so repeated preloads do not pile up
    // copies.
    if (!pool || pool->ContainsKey(preName)) return;
    const Engine::Callback<void(Loader)> arrived = [pool, preName](const Loader& loader) {
        if (Failed(loader) || !pool) return;
        // The copy goes straight into the pool, where it lies idle under the name until the first
        // Get.
        if (const Ref<SceneObject> copy = loader->Instantiate<SceneObject>()) pool->Release(copy, preName);
    };
    AssetManagement::WhenLoaded(AssetUtility::LoadAsset(preName, SceneObjectType()), arrived);
}

void MapftingAssets::PreLoadMapAssets(const Ref<Engine::List<std::string>>& assets,
                                      const Engine::Callback<void()>& onCompleteFun) {
    if (!assets || assets->Count() == 0) {
        onCompleteFun();
        return;
    }
    // The caller's list is itself the counter. With {a, b}, the end of b leaves one name and
    // returns; the end of a leaves none and calls back. Failed names are removed too, or a single
    // bad one would hold up the callback forever.
    const auto finish = [assets, onCompleteFun](const std::string& name, const std::string& error) {
        assets->Remove(name);
        if (!error.empty()) Engine::Log::Info("预加载资源失败 " + name + " " + error);
        if (assets->Count() > 0) return;
        Engine::Log::Info("scene preload assets done!");
        onCompleteFun();
    };
    // A snapshot of the caller's list, which the ends of these loads empty.
    const std::vector<std::string> names(assets->items.begin(), assets->items.end());
    for (const std::string& name : names) {
        // An empty name is not passed to LoadAsset; it ends as a nonexistent asset.
        const Loader loader = name.empty() ? nullptr : AssetUtility::LoadAsset(name, SceneObjectType());
        if (!loader) {
            // In the next frame, as the others end, so that the caller never hears of it inside this call.
            Engine::Frame::Post([finish, name] { finish(name, AssetManagement::AssetInternalLoader::NonExist); });
            continue;
        }
        const Engine::Callback<void(Loader)> arrived = [finish, name](const Loader& done) {
            done->GetRawObject<Engine::Object>();
            finish(name, done->Error());
        };
        AssetManagement::WhenLoaded(loader, arrived);
    }
}

void MapftingAssets::GetMirrorScence(const std::string& path,
                                     const Engine::Callback<void(Ref<SceneObject>)>& complete) {
    const Ref<SceneObjectPool> pool = TryPool(GopManager::MirrorScence);
    Ref<SceneObject> mirror = pool ? pool->Get(path, false) : nullptr;
    if (!mirror) mirror = AssetCache::InstantiateObject<SceneObject>(path);
    if (mirror) {
        mirror->SetActive(true);
        complete(mirror);
        return;
    }
    // Only one mirror load is pending at a time: a new request drops the earlier one along with
    // its callback.
    DropMirrorLoad();
    load_1v1mirror = AssetUtility::LoadAsset(path, SceneObjectType());
    m_MirrorComplete = complete;
    // Comes after both fields are set, because OnMirror compares the loader with one and takes its
    // callback from the other.
    AssetManagement::WhenLoaded(load_1v1mirror, {this, &MapftingAssets::OnMirror});
}

void MapftingAssets::OnMirror(Loader loader) {
    // A loader other than the current one belongs to a request that was dropped.
    if (loader != load_1v1mirror) return;
    load_1v1mirror = nullptr;
    // Both fields are cleared before the callback runs, so that it may request another mirror
    // without this method wiping the new request.
    const auto complete = std::exchange(m_MirrorComplete, nullptr);
    if (Failed(loader)) return;
    const Ref<SceneObject> mirror = loader->Instantiate<SceneObject>();
    if (!mirror) return;
    complete(mirror);
    mirror->KeepAcrossScenes();
}

// Only this desk's own listener goes: others may wait for the same loader.
void MapftingAssets::DropMirrorLoad() {
    if (load_1v1mirror) load_1v1mirror->onComplete.Remove({this, &MapftingAssets::OnMirror});
    load_1v1mirror = nullptr;
    m_MirrorComplete = nullptr;
}

void MapftingAssets::PushMirrorScence(const std::string& path, const Ref<SceneObject>& mirrorScence) {
    // Also cancels a load still under way, so that no mirror is delivered after the caller has
    // handed one back.
    DropMirrorLoad();
    if (const Ref<SceneObjectPool> pool = TryPool(GopManager::MirrorScence)) pool->Release(mirrorScence, path);
}

void MapftingAssets::BuildJumpLinks() {
    // Creates the table even when the scene has no links, so the search is not repeated until
    // RelaseJumplinks.
    auto& table = totalJumpLinks.emplace();
    for (const Ref<AutoJumpLinks>& link : SceneObject::FindComponents<AutoJumpLinks>()) {
        const auto [at, added] = table.try_emplace(link->configCode, link);
        if (added) continue;
        // When A and then B carry code 7, try_emplace keeps A, the log names B and A, and B then
        // replaces A.
        Engine::Log::Error(fmt::format("跳跃点configCode重复 {}  {} and {}", link->configCode,
                                       link->sceneObject()->name(), at->second->sceneObject()->name()));
        at->second = link;
    }
}

// An unknown code does not trigger a new search: links that appear after the table was built stay
// unknown until RelaseJumplinks.
Ref<AutoJumpLinks> MapftingAssets::GetJumpLink(int solekey) {
    if (!totalJumpLinks) BuildJumpLinks();
    const auto found = totalJumpLinks->find(solekey);
    if (found == totalJumpLinks->end() || !found->second) return nullptr;
    found->second->GetPosList();
    return found->second;
}

Ref<Engine::List<Engine::Vector3>> MapftingAssets::GetJumpPosList(int solekey) {
    const Ref<AutoJumpLinks> link = GetJumpLink(solekey);
    return link ? link->GetPosList() : nullptr;
}

Engine::Vector3 MapftingAssets::GetTargetPos(int solekey) {
    const Ref<AutoJumpLinks> link = GetJumpLink(solekey);
    return link && link->end ? link->end->position() : Vector3::zero();
}

// The point comes back in parts, x as the result and y and z through the references. All three are
// zero without a link.
float MapftingAssets::BezierTime(int solekey, float curTime, float totalTime, float& y, float& z) {
    const Ref<AutoJumpLinks> link = GetJumpLink(solekey);
    const Vector3 point = link ? link->BezierTime(curTime, totalTime) : Vector3::zero();
    y = point.y, z = point.z;
    return point.x;
}

} // namespace RUdar::Scene
