/*
 * Loads animation controllers and clips for one fighter and puts the clips into the named slots of
 * an override controller. Requests become waits in totalLoader, and Update lets the finished ones
 * call back. A controller must be installed first, because Install makes both the override
 * controller and the slot list that group requests fill. EtAnimAgent adds requests for single
 * slots, numbered so that a late load cannot replace a newer choice. Assets taken from the shared
 * cache are held in m_OwnedBase, animCache and m_Packs until they are replaced or Clean gives them
 * back.
 */
#include "mapfight/agents/EtAnimAgentLoader.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "engine/animation/Animator.h"
#include "engine/animation/OverrideController.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "mapfight/assets/AnimationPack.h"
#include "mapfight/assets/MapftLoadWait.h"

using AssetManagement::AssetCache;
using Engine::AnimationClip;
using Engine::AnimationController;

namespace RUdar::Scene {

namespace {

/// Released clips and controllers stay a while, so that a fighter that changes back reuses them.
constexpr float kReleaseDelay = 30;
/// A pack of fewer entries is not used by a group request.
constexpr int kSmallestPack = 2;

// Turns a failed load into null, so callers have a single case to test.
template <class T> Ref<T> Loaded(const Ref<AssetManagement::AssetInternalLoader>& loader) {
    if (!loader || !loader->Error().empty()) return nullptr;
    return loader->GetRawObject<T>();
}

// Accepts null, and leaves alone an asset that the shared cache does not know, such as one handed
// in from elsewhere.
void GiveBack(const Ref<Engine::Object>& asset) {
    if (asset && AssetCache::ContainsRawObject(asset)) AssetCache::DestroyAsset(asset, kReleaseDelay);
}

} // namespace

EtAnimAgentLoader::EtAnimAgentLoader() = default;

void EtAnimAgentLoader::InitAnimator(const Ref<Engine::SceneObject>& target) {
    m_animator = target->GetOrAddComponent<Engine::Animator>();
}

void EtAnimAgentLoader::Update() {
    // Callbacks can add to this list while it is being drained: each finished clip of a group
    // queues the next one.
    MapftLoadWait::Drain(totalLoader);
}

void EtAnimAgentLoader::Wait(const std::string& path, const Engine::Type& type,
                             const Engine::Callback<void(Loader)>& done) {
    const auto wait = New<MapftLoadWait>(path, type);
    wait->onComplete = done;
    totalLoader.push_back(wait);
}

bool EtAnimAgentLoader::CanNotUse() const {
    return !m_animator || !m_overrideController;
}

// With owned, the caller's reference to the controller passes to this object, which gives it back
// when another base replaces it or on Clean.
void EtAnimAgentLoader::Install(const Ref<AnimationController>& newContrl, const std::string& contrlName, bool owned) {
    if (!m_overrideController) m_overrideController = New<Engine::OverrideController>();
    if (owned && newContrl == m_OwnedBase) {
        // Already held once.
        GiveBack(newContrl);
    } else {
        GiveBackController();
        if (owned) m_OwnedBase = newContrl;
    }
    m_overrideController->set_name(contrlName);
    m_overrideController->set_baseController(newContrl);
    m_animator->set_controller(m_overrideController);
    // The list belongs to the new base; clips collected for the former one but not yet applied are
    // dropped with the old list.
    m_clipOverrides = New<AnimationClipOverrides>(m_overrideController);
}

void EtAnimAgentLoader::InsteadController(const Ref<AnimationController>& newContrl, const std::string& contrlName) {
    Install(newContrl, contrlName, false);
}

void EtAnimAgentLoader::GiveBackController() {
    if (m_OwnedBase) GiveBack(m_OwnedBase);
    m_OwnedBase = nullptr;
}

void EtAnimAgentLoader::SetControllerAsync(const std::string& contrpath, const Call& completefun,
                                           const Call& failedfun) {
    if (!m_animator) {
        failedfun();
        return;
    }
    // The stem is both the cache key and the name Install gives the override controller.
    // "a/hero.ctrl" gives "hero", so asking for it again finds that name on the animator and
    // completes without a load.
    const std::string contrlName = Engine::Paths::Stem(contrpath);
    const Ref<AnimationController> current = m_animator->controller();
    if (current && current->name() == contrlName) {
        completefun();
        return;
    }
    if (const auto cached = AssetCache::GetRawObject<AnimationController>(contrlName)) {
        Install(cached, contrlName, true);
        completefun();
        return;
    }
    // The wait sits in this object's own list, so a strong reference in its callback would form a
    // cycle and keep the agent alive.
    const WeakRef<EtAnimAgentLoader> self = this;
    Wait(contrpath, Engine::Reflect::ClassOf<AnimationController>(),
         [self, contrlName, completefun, failedfun](const Loader& loader) {
             const Ref<AnimationController> loaded = Loaded<AnimationController>(loader);
             const Ref<EtAnimAgentLoader> agent = self.Lock();
             if (!loaded || !agent || !agent->m_animator) {
                 // The agent was cleaned or never got an animator, so nobody will hold the loaded
                 // controller.
                 if (agent && loaded) GiveBack(loaded);
                 failedfun();
                 return;
             }
             agent->Install(loaded, contrlName, true);
             completefun();
         });
}

EtAnimAgentLoader::Groups EtAnimAgentLoader::ParseGroups(const std::string& animaPaths) {
    Groups groups;
    for (const std::string& group : Engine::Strings::Split(animaPaths, '+')) {
        std::vector<std::string> parts = Engine::Strings::Split(group, ';');
        // "run.anim;Run+idle.anim;Idle" gives two pairs of clip and slot. A group without a slot
        // is dropped, and parts after the second are ignored.
        if (parts.size() >= 2) groups.push_back({parts[0], parts[1]});
    }
    return groups;
}

void EtAnimAgentLoader::ApplySlots(const Call& completefun) {
    if (m_clipOverrides && m_overrideController) {
        m_clipOverrides->ApplyTo(m_overrideController);
        // Emptied after applying, so the next group request starts with none of these clips.
        m_clipOverrides->Clear();
    }
    completefun();
}

void EtAnimAgentLoader::PreLoadAnims(const std::string& anims, const std::string& animaPaths, const Call& completefun) {
    if (!m_clipOverrides) return;
    Groups groups = ParseGroups(animaPaths);
    // Nothing to fill, so the request completes at once and leaves the slots as they are.
    if (groups.empty()) {
        completefun();
        return;
    }
    if (anims.empty()) {
        PreLoadAnims(std::move(groups), completefun);
        return;
    }
    const WeakRef<EtAnimAgentLoader> self = this;
    Wait(anims, Engine::Reflect::ClassOf<AnimationPack>(), [self, groups, completefun](const Loader& loader) {
        const Ref<EtAnimAgentLoader> agent = self.Lock();
        const Ref<AnimationPack> pack = Loaded<AnimationPack>(loader);
        if (!agent) return GiveBack(pack);
        // The packs before stay held: their clips may still play in the slots.
        if (pack) agent->m_Packs.push_back(pack);
        agent->m_animPrepack = pack;
        // A pack that failed to load, or holds fewer than two entries, falls back to loading the
        // same groups clip by clip.
        if (!pack || pack->Count() < kSmallestPack) return agent->PreLoadAnims(groups, completefun);
        for (const auto& group : groups) {
            // Pack clips are looked up without extension: "run.anim" becomes "run". A name without
            // a dot stays whole, as npos then takes the full length. The clip is also cached under
            // this short name, while the clip-by-clip path caches under the full one.
            const std::string name = group[0].substr(0, group[0].find('.'));
            const Ref<AnimationClip> clip = pack->GetClip(name);
            if (agent->m_clipOverrides) agent->m_clipOverrides->Set(group[1], clip);
            agent->SetCacheAnim(clip, name);
        }
        agent->ApplySlots(completefun);
    });
}

// Loads the first group and calls itself with the rest from the callback, so three groups mean
// three waits in turn. The call with an empty list then applies all the collected clips together.
// A clip that fails is passed over and the chain goes on. If the slot list is gone, the chain
// stops without calling completefun.
void EtAnimAgentLoader::PreLoadAnims(Groups paths, const Call& completefun) {
    if (!m_clipOverrides) return;
    if (paths.empty()) {
        ApplySlots(completefun);
        return;
    }
    // A copy, because the erase below destroys the element.
    const std::vector<std::string> group = paths.front();
    paths.erase(paths.begin());
    const WeakRef<EtAnimAgentLoader> self = this;
    Wait(group.at(0), Engine::Reflect::ClassOf<AnimationClip>(),
         [self, group, paths, completefun](const Loader& loader) {
             const Ref<EtAnimAgentLoader> agent = self.Lock();
             const Ref<AnimationClip> clip = Loaded<AnimationClip>(loader);
             if (!agent) return GiveBack(clip);
             if (clip && agent->m_clipOverrides) {
                 agent->m_clipOverrides->Set(group.at(1), clip);
                 agent->SetCacheAnim(clip, group.at(0));
             } else {
                 // Either the load failed, and null is ignored, or the slot list has gone and the
                 // clip has no holder.
                 GiveBack(clip);
             }
             agent->PreLoadAnims(paths, completefun);
         });
}

// Looks in this fighter's cache, then in the shared one, and keeps what it finds there so that
// Clean gives it back. Null means that the clip has to be loaded.
Ref<AnimationClip> EtAnimAgentLoader::GetAnimClip(const std::string& path) {
    const auto found = animCache.find(path);
    if (found != animCache.end() && found->second) return found->second;
    const Ref<AnimationClip> cached = AssetCache::GetRawObject<AnimationClip>(path);
    if (cached) SetCacheAnim(cached, path);
    return cached;
}

// The cache holds one reference per entry: what an entry replaces goes back, and so does a second reference of the
// same clip.
void EtAnimAgentLoader::SetCacheAnim(const Ref<AnimationClip>& clip, const std::string& path) {
    if (!clip || path.empty()) return;
    Ref<AnimationClip>& entry = animCache[path];
    if (entry) GiveBack(entry);
    entry = clip;
}

void EtAnimAgentLoader::Forget() {
    // Dropping the waits drops their callbacks too, so a request in flight reports neither success
    // nor failure. The slot counters can then start over, as no wait is left that remembers an old
    // number.
    totalLoader.clear();
    m_SlotRequests.clear();
    if (m_clipOverrides) m_clipOverrides->Clear();
}

void EtAnimAgentLoader::Reset() {
    Forget();
    // Without the list, group requests do nothing until Install makes a new one.
    if (!m_KeepsSlotList) m_clipOverrides = nullptr;
}

void EtAnimAgentLoader::Clean() {
    Reset();
    // The exchange empties the member before anything is released, so the list never holds packs
    // already given back. Packs go without delay, while the clips below stay for kReleaseDelay.
    for (const Ref<AnimationPack>& pack : std::exchange(m_Packs, {})) AssetCache::DestroyAsset(pack, 0);
    m_animPrepack = nullptr;
    for (const auto& [path, clip] : std::exchange(animCache, {})) GiveBack(clip);
    if (m_overrideController) {
        GiveBackController();
        m_overrideController->set_baseController(nullptr);
    }
    m_overrideController = nullptr;
    if (m_animator) m_animator->set_controller(nullptr);
    m_animator = nullptr;
}

bool EtAnimAgent::HasController() const {
    return bool(m_overrideController);
}

void EtAnimAgent::SetSpeed(float speed) {
    if (m_animator) m_animator->speed = speed;
}

void EtAnimAgent::LuaSetController(const Ref<AnimationController>& controller) {
    if (controller) InsteadController(controller, controller->name());
}

void EtAnimAgent::LuaSetAnimtion(const Ref<AnimationClip>& clip, const std::string& emptyKey) {
    // A slot without a clip counts as not existing in the controller, so nothing is set.
    if (CanNotUse() || !clip || !m_overrideController->GetClip(emptyKey)) return;
    // Outdates a load still in flight for this slot, which would otherwise replace this clip when
    // it arrives.
    ++m_SlotRequests[emptyKey];
    m_overrideController->SetOverride(emptyKey, clip);
}

bool EtAnimAgent::NeedLodAnim(const std::string& animaPath) {
    return !GetAnimClip(animaPath);
}

// Returns 0 when nothing can be set, 1 when the slot already has the clip, 2 when a cached clip
// was set and 3 when a load has started. Only a started load can call loadFinish, so for 1 and 2
// the caller has to go by the result. loadFailed reports an unknown slot before the return, or a
// failed load later.
int EtAnimAgent::AssembleAnimation(const std::string& animaPath, const std::string& emptyKey, const Call& loadFinish,
                                   const Call& loadFailed) {
    if (CanNotUse()) return 0;
    const Ref<AnimationClip> current = m_overrideController->GetClip(emptyKey);
    if (!current) {
        loadFailed();
        Engine::Log::Info("动画控制器无" + emptyKey + "原始动画\n  attempt get " + animaPath);
        return 0;
    }
    // Compares names without folder or extension: "fx/run.anim" matches a clip named "run".
    if (Engine::Paths::Stem(animaPath) == current->name()) return 1;
    // If clip A is request 1 and clip B request 2 for the same slot, A's late arrival finds 2 and
    // leaves the slot alone, calling neither callback.
    const int request = ++m_SlotRequests[emptyKey];
    // Takes the former clip out of the slot while the new one loads; if that load fails, the slot
    // stays without an override.
    m_overrideController->SetOverride(emptyKey, nullptr);
    if (const Ref<AnimationClip> clip = GetAnimClip(animaPath)) {
        m_overrideController->SetOverride(emptyKey, clip);
        return 2;
    }
    const WeakRef<EtAnimAgent> self = this;
    Wait(animaPath, Engine::Reflect::ClassOf<AnimationClip>(),
         [self, animaPath, emptyKey, request, loadFinish, loadFailed](const Loader& loader) {
             const Ref<EtAnimAgent> agent = self.Lock();
             const Ref<AnimationClip> clip = Loaded<AnimationClip>(loader);
             if (!agent) return GiveBack(clip);
             // Done before the request number is checked, so that an overtaken clip is still held
             // in the cache and given back by Clean.
             if (clip) agent->SetCacheAnim(clip, animaPath);
             // A later request for the slot has overtaken this one.
             if (agent->m_SlotRequests[emptyKey] != request) return;
             if (!clip) return loadFailed();
             if (agent->m_overrideController) agent->m_overrideController->SetOverride(emptyKey, clip);
             loadFinish();
         });
    return 3;
}

void EtAnimAgent::Clean() {
    EtAnimAgentLoader::Clean();
}

} // namespace RUdar::Scene
