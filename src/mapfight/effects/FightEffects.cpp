/*
 * Loads, shows, moves and recycles the effect objects of a fight. A load takes its object from a
 * pool or the cache at once, or puts an empty placeholder in its place and polls the load from a
 * frame event. Both ways end in OnLoadDone, which the derived classes extend: first the layer,
 * then the quality level, then a script callback in the next frame. Flights add a sampled path
 * that UpdateBz walks corner by corner. MoreEffect holds many single effects by number and
 * forwards calls to them. The belong type chooses the object pool, so it has to be set before
 * LoadRes.
 */
#include "mapfight/effects/FightEffects.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/GopManager.h"
#include "core/EngineExtension.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "mapfight/BezierUtil.h"
#include "mapfight/FightCallUtil.h"
#include "mapfight/MapFtingPro.h"
#include "mapfight/assets/MapftLoadWait.h"
#include "mapfight/effects/ScriptPool.h"
#include "render/QualityManager.h"
#include "render/quality/ETQualityAgent.h"
#include "render/quality/XEffectVisible.h"

#include <algorithm>
#include <cmath>

using AssetManagement::AssetCache;
using Engine::SceneObject;

namespace RUdar::Fight {

namespace {

// Both the pool key and the object name of placeholders. RcoverEffectObj recognises a placeholder
// by this name.
constexpr const char* kEmptyKey = "effect_empty";

Engine::GameStatic<ScriptPool<AloneEffect>> s_AlonePool;
Engine::GameStatic<ScriptPool<BezierFlyEffect>> s_FlyPool;

Ref<SceneObjectPool> TryPool(const std::string& name) {
    const Ref<GopManager> manager = GopManager::Instance();
    return manager ? manager->TryGet(name) : nullptr;
}

// Skips a null object, so RcoverEffectObj need not test what it holds.
void Release(const std::string& poolName, const Ref<SceneObject>& object, const std::string& key) {
    if (!object) return;
    if (const Ref<SceneObjectPool> pool = TryPool(poolName)) pool->Release(object, key);
}

Ref<Engine::Transform> DeadParent(bool buff) {
    const Ref<Mapfting::MapFtingPro> root = Mapfting::MapFtingPro::instance();
    return buff ? root->buffDead() : root->effectDead();
}

// Testing the transform is enough: the loader sets and clears it together with the outer object.
void Park(const Ref<Engine::Transform>& transform, const Ref<SceneObject>& outer, bool buff) {
    if (!transform) return;
    EngineExtension::SetParentOEx(transform, DeadParent(buff));
    outer->SetActive(false);
}

Engine::Vector3 Towards(Engine::Vector3 from, Engine::Vector3 to) {
    return (to - from).normalized();
}

} // namespace

ScriptPool<AloneEffect>& FtEffectScriptPools::alonePool() {
    return *s_AlonePool;
}

ScriptPool<BezierFlyEffect>& FtEffectScriptPools::flyPool() {
    return *s_FlyPool;
}

// Loader.

EffectLoader::EffectLoader() : layerNum(Engine::Layers::Find("FightEffect")) {}

void EffectLoader::LoadRes(const std::string& path, const Ref<Engine::Transform>& parent) {
    if (path.empty()) return;
    // The path is already held or loading, so the object only moves to the new parent. If the load
    // is over, OnLoadDone runs again so that this caller is told too; otherwise the pending load
    // will report.
    if (path == m_curpath) {
        if (m_transfrom) EngineExtension::SetParentOEx(m_transfrom, parent);
        if (m_isDone) OnLoadDone(m_effectSceneObject);
        return;
    }
    if (m_sceneObject) {
        // Waits for the old path go first, so that its asset cannot arrive on the effect once it
        // shows the new one.
        totalLoader.clear();
        // The old object goes to the pool of the belong type it was loaded with.
        RcoverEffectObj(m_oldBelongType);
    }
    // Cleared only after RcoverEffectObj, which reads the flag to decide which objects go back.
    m_isDone = false;
    m_curpath = path;

    Ref<SceneObject> outer;
    if (const Ref<SceneObjectPool> pool = TryPool(GetPoolName(m_belongType))) outer = pool->Get(path, false);
    if (!outer) outer = AssetCache::InstantiateObject<SceneObject>(path, parent);
    bool placeholder = false;
    // The placeholder gives the effect a transform at once, so it can be parented and moved while
    // the asset loads. The loaded object is later hung under it.
    if (!outer) {
        const Ref<SceneObjectPool> empty = TryPool(GopManager::Empty);
        outer = empty ? empty->Get(kEmptyKey, true) : SceneObject::Create(kEmptyKey);
        outer->set_name(kEmptyKey);
        placeholder = true;
        const auto wait = New<Scene::MapftLoadWait>(path, Engine::Reflect::ClassOf<SceneObject>());
        // Weak references, so that a pending load keeps neither the effect nor its placeholder
        // alive.
        const WeakRef<EffectLoader> self = this;
        const WeakRef<SceneObject> held = outer;
        wait->onComplete = [self, held, path](const Scene::MapftLoadWait::Loader& loader) {
            if (const Ref<EffectLoader> effect = self.Lock()) effect->OnLoaded(held.Lock(), path, loader);
        };
        totalLoader.push_back(wait);
        // One frame event serves all waits; zero means that none is registered.
        if (m_updateNum == 0)
            m_updateNum = Util::FightFrameUtil::instance()->AddEvent({this, &EffectLoader::Update}, false);
    }
    m_sceneObject = outer;
    m_transfrom = outer->transform();
    EngineExtension::SetParentOEx(m_transfrom, parent);
    // Runs after the fields are set, since OnLoadDone applies the layer through m_transfrom. With
    // a placeholder, OnLoaded makes this call later.
    if (!placeholder) OnLoadDone(outer);
}

void EffectLoader::OnLoaded(const Ref<SceneObject>& placeholder, const std::string& path,
                            const Ref<AssetManagement::AssetInternalLoader>& loader) {
    // A placeholder that went away, or an asset that did not load, leaves the effect waiting.
    if (!placeholder || !loader || !loader->Error().empty()) return;
    const Ref<SceneObject> made = loader->Instantiate<SceneObject>(placeholder->transform());
    if (!made) {
        Engine::Log::Info("[Effect Loader] 实例化错误 " + path);
        return;
    }
    made->SetActive(true);
    EngineExtension::SetParentOEx(made->transform(), m_transfrom);
    // From here m_effectSceneObject is the loaded object while m_sceneObject stays the
    // placeholder, so two objects have to go back in the end.
    OnLoadDone(made);
}

void EffectLoader::Update(float /*deltaTime*/, float /*time*/) {
    Scene::MapftLoadWait::Drain(totalLoader);
    // Tested after Drain, because a completion may have added a load that still needs the event.
    if (totalLoader.empty()) RemoveFrame();
}

// Parks the objects without giving them back. The path is kept, so a later LoadRes of the same
// path takes them up again without loading.
void EffectLoader::Dead() {
    Park(m_transfrom, m_sceneObject, false);
}

void EffectLoader::Live(bool /*lanuchUpdate*/) {}

void EffectLoader::Dispose() {
    RemoveFrame();
    totalLoader.clear();
    // Has to run while m_isDone still tells whether the asset arrived; the flag is cleared last.
    RcoverEffectObj(m_belongType);
    Reset();
    m_isDone = false;
}

void EffectLoader::OnLoadDone(const Ref<SceneObject>& obj) {
    m_effectSceneObject = obj;
    m_isDone = true;
    // With a placeholder, this is the outer node and not the transform of the loaded object.
    EngineExtension::SetLayer(m_transfrom, layerNum, true);
}

std::string EffectLoader::GetPoolName(int bType) {
    // Type 0 has a pool of its own, which MapftingAssets::UnLoadAllPool empties only when asked to
    // clean the role effects. Other types share the general one.
    return bType == 0 ? GopManager::RoleEffect : GopManager::Effect;
}

void EffectLoader::Reset() {}

// Three cases. An object that came at once is both outer and effect, and goes back under its path.
// One loaded behind a placeholder goes back first, then the placeholder, which would otherwise be
// returned with the effect still under it. While the load is pending, there is only the
// placeholder.
void EffectLoader::RcoverEffectObj(int btype) {
    if (m_isDone) {
        Release(GetPoolName(btype), m_effectSceneObject, m_curpath);
        if (m_sceneObject && m_sceneObject->name() == kEmptyKey) Release(GopManager::Empty, m_sceneObject, kEmptyKey);
    } else if (m_sceneObject) {
        Release(GopManager::Empty, m_sceneObject, kEmptyKey);
    }
    m_effectSceneObject = nullptr;
    m_sceneObject = nullptr;
    m_transfrom = nullptr;
    // Without this, the next LoadRes of the same path would take the effect as already loaded.
    m_curpath.clear();
}

// Quality.

void EffectQuality::set_belongType(int value) {
    if (m_qualityAgent) m_qualityAgent->belongType = value;
    // The previous type is kept because LoadRes returns the old object to the pool of that type.
    m_oldBelongType = m_belongType;
    m_belongType = value;
}

// Type 1 is held between 1 and 2, so level 3 gives 2 and level 0 gives 1. Type 2 runs one level
// lower up to level 3 and unchanged above it: 3 gives 2, 4 stays 4. Other types use the level as
// it is.
int EffectQuality::GetShowLevel(int beType, int curQuleve) {
    switch (beType) {
    case 1: return curQuleve >= 2 ? 2 : 1;
    case 2:
        if (curQuleve > 3) return curQuleve;
        return curQuleve - 1 < 0 ? 1 : curQuleve - 1;
    default: return curQuleve;
    }
}

// Applies the current level again to an object already loaded. Either agent may be missing: both
// before the first load ends, and the visible one also when the object has none.
void EffectQuality::FreshQuality() {
    const int level = GetShowLevel(m_belongType, QualityManager::currentLevelInt());
    if (m_visibleAgent) m_visibleAgent->UpdateQaulity(level);
    if (m_qualityAgent) m_qualityAgent->ShowByQuality(level, false);
}

void EffectQuality::Dead() {
    EffectLoader::Dead();
}

void EffectQuality::Dispose() {
    // The object is about to return to a pool, and a later set_belongType must not write to an
    // agent that another effect may then be using.
    m_qualityAgent = nullptr;
    EffectLoader::Dispose();
}

// The two components are treated differently: XEffectVisible is optional and only looked up, while
// ETQualityAgent is added when absent. The reference is overwritten even when nothing is found, so
// it does not keep the agent of an earlier object.
Ref<ETQualityAgent> EffectQuality::ShowAtLevel(const Ref<SceneObject>& obj, int belongType,
                                               Ref<XEffectVisible>& visible) {
    const int level = GetShowLevel(belongType, QualityManager::currentLevelInt());
    visible = obj->GetComponentInChildren<XEffectVisible>();
    if (visible) {
        visible->entityType = belongType;
        visible->UpdateQaulity(level);
    }
    const Ref<ETQualityAgent> agent = obj->GetOrAddComponent<ETQualityAgent>();
    agent->belongType = belongType;
    agent->ShowByQuality(level, false);
    return agent;
}

void EffectQuality::OnLoadDone(const Ref<SceneObject>& obj) {
    EffectLoader::OnLoadDone(obj);
    m_qualityAgent = ShowAtLevel(obj, m_belongType, m_visibleAgent);
}

// Alone effects.

void AloneEffect::Reset() {
    // The pending call is removed before the callback is dropped, so that a recycled effect does
    // not report a load from its former use.
    if (m_frameNum != 0) {
        Util::FightFrameUtil::instance()->Remove(m_frameNum);
        m_frameNum = 0;
    }
    loadFunLua = nullptr;
}

void AloneEffect::OnLoadDone(const Ref<SceneObject>& obj) {
    EffectQuality::OnLoadDone(obj);
    // Waits a frame because a pooled object finishes inside LoadRes: MoreEffect's caller would
    // otherwise be told of a number it has not yet received. The captured reference keeps the
    // effect alive until then.
    m_frameNum = Util::FightFrameUtil::instance()->NextFrameCall(
        [self = Ref<AloneEffect>(this)](float, float) { self->LuaCall(); });
}

void AloneEffect::LuaCall() {
    // Cleared before the callback, which may reset the effect or load again; clearing afterwards
    // would lose the number of a newly registered call.
    m_frameNum = 0;
    loadFunLua();
}

// Flights.

void BezierFlyEffect::SetBezierOffsetPos(const std::vector<Vector3>& startOff, const std::vector<Vector3>& centerOff) {
    startOffset = startOff;
    centerOffset = centerOff;
    hasCenterOffset = true;
    // A zero length makes the next RebuildPath start at the first corner instead of carrying
    // progress over. The offsets take effect only with that rebuild.
    m_length = 0;
    m_curIndex = 0;
}

void BezierFlyEffect::SetBezierCorner(Vector3 start, const Ref<Engine::Transform>& end) {
    startPoint = start;
    m_endTans = end;
    // The position is read here, so the end must not be null.
    endPoint = end->position();
    m_logicType = 1;
    RebuildPath();
}

void BezierFlyEffect::TargetDisappear() {
    m_endTans = nullptr;
}

void BezierFlyEffect::SetBezierCorner2(Vector3 startPos, Vector3 endPos) {
    startPoint = startPos;
    endPoint = endPos;
    // In this mode the path is built once; UpdateBz rebuilds only in mode 1.
    m_logicType = 2;
    RebuildPath();
}

void BezierFlyEffect::SwithLogin(int logtype) {
    if (logtype == m_logicType) return;
    m_logicType = logtype;
    // Mode 2 gets no periodic rebuild, so it needs one now. Mode 1 gets its own in UpdateBz, and
    // mode 0 stops the flight.
    if (logtype == 2) RebuildPath();
}

void BezierFlyEffect::RebuildPath() {
    keyPoints.clear();
    keyPoints.push_back(startPoint);
    keyPoints.insert(keyPoints.end(), startOffset.begin(), startOffset.end());
    if (hasCenterOffset) {
        const float distance = Vector3::Distance(startPoint, endPoint);
        Vector3 flat = Towards(startPoint, endPoint);
        // Flattened after normalising and not normalised again, so the centre is the horizontal
        // midpoint at the start's height. From (0,0,0) to (6,8,0) the distance is 10 and the
        // direction (0.6,0.8,0), which flattens to (0.6,0,0) and gives the centre (3,0,0).
        flat.y = 0;
        const Vector3 center = startPoint + flat * (distance * 0.5f);
        for (const Vector3& offset : centerOffset) keyPoints.push_back(center + offset);
    }
    keyPoints.push_back(endPoint);
    Util::BezierUtil::Sample(keyPoints, float(totalCorners), *m_corners);

    const int count = m_corners->Count();
    // Carries progress over to a path with another number of corners: index 5 of 10 becomes 10 of
    // 20. The cap keeps the index on an existing corner.
    if (m_curIndex > 0 && m_length > 0)
        m_curIndex = std::min(std::floor(m_curIndex / m_length * float(count)), float(count - 1));
    else
        m_curIndex = 0;
    m_length = float(count);
    // Without corners there is nothing to aim at, and reading one would run past the list.
    if (count == 0) return;
    tempPos = (*m_corners)[int(m_curIndex)];
    // Aims from where the object is now, not from a corner, so a rebuild bends the flight without
    // a jump.
    if (m_transfrom) dirction = Towards(m_transfrom->position(), tempPos);
}

// True once the last corner is reached, and again on later calls; false while flying, in mode 0 or
// without an object.
bool BezierFlyEffect::UpdateBz(float deltaTime, float /*time*/) {
    if (m_logicType == 0 || !m_transfrom) return false;
    if (m_logicType == 1 && Engine::Time::frameCount() % 5 == 0) RebuildPath();

    // The speed grows before the step is taken: speed 10 with acceleration 5 over 0.1 seconds
    // gives 10.5 and a step of 1.05.
    speed += accelerat * deltaTime;
    const Vector3 position = m_transfrom->position();
    const Vector3 step = dirction * (speed * deltaTime);
    Vector3 next = position + step;
    const int count = m_corners->Count();
    bool arrived = m_curIndex >= float(count);
    // A step that would reach or pass the corner lands on it instead: with 0.5 left, a step of
    // 1.05 moves 0.5. The rest is dropped, so at most one corner is passed per call. A zero
    // direction means the object already stands on the corner; without that test it would never
    // move on.
    if (!arrived && (step.magnitude() >= Vector3::Distance(position, tempPos) || dirction == Vector3::zero())) {
        next = tempPos;
        m_curIndex += 1;
        arrived = m_curIndex >= float(count);
        const Vector3 previous = tempPos;
        if (!arrived) tempPos = (*m_corners)[int(m_curIndex)];
        dirction = arrived ? Vector3::zero() : Towards(previous, tempPos);
    } else if (arrived) {
        // Holds the object on the last corner after arrival.
        next = tempPos;
    }
    // Done before the move, since LookAt turns the object from its old position towards the next.
    // Equal positions give no direction and are skipped.
    if (lookAtDir) {
        if (arrived)
            m_transfrom->set_localRotation(Quaternion::identity());
        else if (next != position)
            m_transfrom->LookAt(next);
    }
    m_transfrom->set_position(next);
    return arrived;
}

void BezierFlyEffect::ResetMove() {
    // Makes UpdateBz do nothing until new corners are set.
    m_logicType = 0;
    m_length = 0;
    m_curIndex = 0;
    m_corners->Clear();
    startOffset.clear();
    centerOffset.clear();
    hasCenterOffset = false;
    m_endTans = nullptr;
}

void BezierFlyEffect::Reset() {
    AloneEffect::Reset();
    ResetMove();
}

// Buffs.

void BaseBuff::InitByLua(int belType) {
    set_belongType(belType);
}

void BaseBuff::Live(bool /*lanuchUpdate*/) {
    // Comes before the object is shown, so a buff parked during a change of quality does not
    // appear at the old level.
    FreshQuality();
    if (!m_sceneObject) Engine::Fail("the buff {} has no object to show", curpath());
    m_sceneObject->SetActive(true);
}

// Uses the buffs' own node. Live only activates the object again; LoadRes puts it back under a
// parent.
void BaseBuff::Dead() {
    Park(m_transfrom, m_sceneObject, true);
}

std::string BaseBuff::GetPoolName(int /*bType*/) {
    // The type is ignored, so changing it never changes where a buff's object goes back to.
    return GopManager::Effect;
}

// Containers.

void MoreEffect::InitByLua(int belType) {
    // Reaches only effects loaded from now on; those already held keep their type.
    belongType = belType;
}

int MoreEffect::LoadRes(const std::string& path, const Ref<Engine::Transform>& parent) {
    // Numbers count up and are not reused, so one kept after ReleaseRes finds nothing rather than
    // another effect.
    const int made = ++m_id;
    const Ref<AloneEffect> effect = FtEffectScriptPools::alonePool().Pop();
    effect->set_belongType(belongType);
    totalRes[made] = effect;
    effect->id = made;
    // The container holds the effect and the effect holds this callback, so strong references
    // would form a cycle. If either is gone, nothing is reported.
    const WeakRef<MoreEffect> self = this;
    const WeakRef<AloneEffect> weak = effect;
    effect->loadFunLua = [self, weak] {
        const Ref<MoreEffect> owner = self.Lock();
        const Ref<AloneEffect> loaded = weak.Lock();
        if (owner && loaded) owner->loadFunLua(loaded->id);
    };
    effect->LoadRes(path, parent);
    return made;
}

void MoreEffect::ReleaseRes(int id) {
    const auto found = totalRes.find(id);
    if (found == totalRes.end()) return;
    // Keeps the effect alive between leaving the map and entering the pool.
    const Ref<AloneEffect> effect = found->second;
    totalRes.erase(found);
    FtEffectScriptPools::alonePool().Push(effect);
}

Ref<AloneEffect> MoreEffect::GetRes(int id) const {
    const auto found = totalRes.find(id);
    return found == totalRes.end() ? nullptr : found->second;
}

Ref<Engine::Transform> MoreEffect::GetTransform(int id) const {
    const Ref<AloneEffect> effect = GetRes(id);
    return effect ? effect->transfrom() : nullptr;
}

// The effect only if it has an object, so the methods below quietly skip unknown numbers and
// effects without one. A placeholder counts, which lets callers place an effect that is still
// loading.
Ref<AloneEffect> MoreEffect::Placed(int id) const {
    const Ref<AloneEffect> effect = GetRes(id);
    return effect && effect->transfrom() ? effect : nullptr;
}

void MoreEffect::SetParent(int id, const Ref<Engine::Transform>& parent) {
    if (const auto effect = Placed(id)) EngineExtension::SetParentOEx(effect->transfrom(), parent);
}

void MoreEffect::SetActive(int id, bool visible) {
    if (const auto effect = Placed(id)) effect->sceneObject()->SetActive(visible);
}

float MoreEffect::GetPosition(int id, float& y, float& z) const {
    // Set first, so that the outputs are defined when there is no effect; x is the result.
    y = z = 0;
    const auto effect = Placed(id);
    return effect ? effect->GetPosition(y, z) : 0;
}

void MoreEffect::SetPosition(int id, float x, float y, float z, bool isLocal) {
    if (const auto effect = Placed(id)) effect->SetPosition(x, y, z, isLocal);
}

float MoreEffect::GetRotation(int id, float& y, float& z, float& w) const {
    // A missing effect gives four zeros, which is not the identity rotation, whose w is 1.
    y = z = w = 0;
    const auto effect = Placed(id);
    return effect ? effect->GetRotation(y, z, w) : 0;
}

float MoreEffect::EulerAnglesY(int id) const {
    const auto effect = Placed(id);
    return effect ? effect->EulerAnglesY() : 0;
}

float MoreEffect::GetForward(int id, float& y, float& z) const {
    y = z = 0;
    const auto effect = Placed(id);
    return effect ? effect->GetForward(y, z) : 0;
}

void MoreEffect::SetRotation(int id, float x, float y, float z, float w, bool isLocal) {
    if (const auto effect = Placed(id)) effect->SetRotation(x, y, z, w, isLocal);
}

void MoreEffect::SlerpRotation(int id, float x, float y, float z, float w, float speed) {
    if (const auto effect = Placed(id)) effect->SlerpRotation(x, y, z, w, speed);
}

void MoreEffect::LookAt(int id, float x, float y, float z, bool isLocal) {
    if (const auto effect = Placed(id)) effect->LookAt(x, y, z, isLocal);
}

void MoreEffect::LookAtDir(int id, float x, float y, float z) {
    if (const auto effect = Placed(id)) effect->LookAtDir(x, y, z);
}

void MoreEffect::LookAtForward(int id) {
    if (const auto effect = Placed(id)) effect->LookAtForward();
}

void MoreEffect::SetScale(int id, float x, float y, float z) {
    if (const auto effect = Placed(id)) effect->SetScale(x, y, z);
}

void MoreEffect::OffSetPos(int id, float x, float y, float z) {
    if (const auto effect = Placed(id)) effect->OffSetPos(x, y, z);
}

void MoreEffect::Reset() {
    loadFunLua = nullptr;
    // The map is emptied before the effects are pushed, so the loop runs over a list that nothing
    // else can change.
    const std::map<int, Ref<AloneEffect>> held = std::exchange(totalRes, {});
    for (const auto& [key, effect] : held) FtEffectScriptPools::alonePool().Push(effect);
}

void MoreEffect::Dead() {
    // The effects stay in the map, so their numbers remain valid.
    for (const auto& [key, effect] : totalRes) effect->Dead();
}

// Unlike Reset, does not return the effects to the script pool; their scene objects still go back
// to the object pools through each effect's own Dispose.
void MoreEffect::Dispose() {
    loadFunLua = nullptr;
    const std::map<int, Ref<AloneEffect>> held = std::exchange(totalRes, {});
    for (const auto& [key, effect] : held) effect->Dispose();
}

} // namespace RUdar::Fight
