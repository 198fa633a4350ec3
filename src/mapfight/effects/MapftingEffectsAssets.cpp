/*
 * Plays effects that the caller knows only by a string key, and moves or rescales them once a
 * frame. The Play methods fill in a node and pass it to LoadEffect, which stores it under a new
 * key and gets its object from the pool or from an asset load that may finish later. Both ways end
 * in Place, after which Update can draw the node by its type. One queue entry serves every effect:
 * LoadEffect adds it when there is none, and UpdateRemove drops it once the map is empty. Expiry,
 * arrival and deletion by key all go through DeleteEffect, which gives the object back to the
 * pool.
 */
#include "mapfight/effects/MapftingEffectsAssets.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetManager.h"
#include "assets/GopManager.h"
#include "assets/SceneObjectPool.h"
#include "core/EngineExtension.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "mapfight/BezierUtil.h"
#include "mapfight/FightCallUtil.h"
#include "mapfight/MapFtingPro.h"
#include "mapfight/effects/FightEffects.h"
#include "render/quality/XEffectVisible.h"

#include <algorithm>
#include <array>

using Engine::SceneObject;
using Engine::Transform;

namespace RUdar::Fight {

namespace {

Engine::GameStatic<Ref<MapftingEffectsAssets>> s_Instance;

// Null when the manager is gone, so callers test the result before they take or release an object.
Ref<SceneObjectPool> EffectPool() {
    const Ref<GopManager> manager = GopManager::Instance();
    return manager ? manager->TryGet(GopManager::Effect) : nullptr;
}

// Each axis is drawn on its own, so the point falls in a cube rather than a sphere: with offs 2,
// an x of 10 becomes something from 8 to 12.
Engine::Vector3 Scatter(Engine::Vector3 point, float offs) {
    return {Engine::Random::Range(point.x - offs, point.x + offs),
            Engine::Random::Range(point.y - offs, point.y + offs),
            Engine::Random::Range(point.z - offs, point.z + offs)};
}

bool Exists(const Ref<Transform>& transform) {
    return static_cast<bool>(transform);
}

} // namespace

Ref<MapftingEffectsAssets> MapftingEffectsAssets::instance() {
    Ref<MapftingEffectsAssets>& held = *s_Instance;
    if (!held) held = New<MapftingEffectsAssets>();
    return held;
}

MapftingEffectsAssets::MapftingEffectsAssets() : layerNum(Engine::Layers::Find("FightEffect")) {}

std::string MapftingEffectsAssets::PlayEffct(const std::string& path, Vector3 position, const Ref<Transform>& parent,
                                             float disabieTime, float rotationY) {
    // A fresh node has type 0, which needs no start or end and which Draw leaves where it was
    // placed.
    return LoadEffect(path, position, parent, disabieTime, New<EffecstNode>(), rotationY);
}

std::string MapftingEffectsAssets::PlayScaleEffct(const std::string& path, Vector3 position,
                                                  const Ref<Transform>& start, const Ref<Transform>& end,
                                                  const Ref<Transform>& parent, float disabieTime, float originalL) {
    const auto node = New<EffecstNode>();
    node->type = 4;
    node->start = start;
    node->end = end;
    node->originalL = originalL;
    return LoadEffect(path, position, parent, disabieTime, node, 0);
}

std::string MapftingEffectsAssets::PlayLinkEffect(const std::string& path, const Ref<Transform>& start,
                                                  const Ref<Transform>& end, int linkType, float originalL,
                                                  float disabieTime, bool alpha) {
    const auto node = New<EffecstNode>();
    // The link type becomes the node type unchanged and so picks the handler in Draw: 1 and 2
    // stretch the object, 3 draws a line.
    node->type = linkType;
    node->start = start;
    node->end = end;
    node->originalL = originalL;
    node->alphaTween = alpha;
    return LoadEffect(path, Vector3::zero(), nullptr, disabieTime, node, 0);
}

std::string MapftingEffectsAssets::PlayBezierMove(const std::string& path, const Ref<Transform>& start,
                                                  const Ref<Transform>& end, float offs, float totalTime,
                                                  const Action& arriveFun) {
    const auto node = New<EffecstNode>();
    // No expiry is passed for a flight: HandBezierMove marks the arrival, and the next
    // UpdateRemove deletes the node. Both ends are read at once for the scattered points, so
    // neither may be null here.
    node->type = 5;
    node->start = start;
    node->end = end;
    node->totalTime = totalTime;
    node->arriveFun = arriveFun;
    node->pos1 = Scatter(start->position(), offs);
    node->pos2 = Scatter(end->position(), offs);
    return LoadEffect(path, start->position(), nullptr, -1, node, 0);
}

// Registers the node and returns its key at once, even if the object is still loading. Until then
// GetEffect gives nothing for that key, but DeleteEffect already works and cancels the wait.
std::string MapftingEffectsAssets::LoadEffect(const std::string& path, Vector3 position, Ref<Transform> parent,
                                              float disabieTime, const Ref<EffecstNode>& node, float yaw) {
    if (!parent) parent = Mapfting::MapFtingPro::instance()->effectParent();
    // Refused before a pooled object is taken, which would otherwise belong to nobody.
    if (!parent) Engine::Fail("The effect {0} has nowhere to go: the fight's effect parent is gone", path);
    // The counter keeps keys apart when one path plays several times: "hit" gives "hit_1", then
    // "hit_2".
    ++id;
    const std::string key = path + "_" + std::to_string(id);
    const Ref<SceneObjectPool> pool = EffectPool();
    const Ref<SceneObject> pooled = pool && !path.empty() ? pool->Get(path, false) : nullptr;
    node->key = key;
    node->path = path;
    // Turns a duration into a point in game time: 2.5 seconds asked for at time 100 expires after
    // 102.5. Only exactly -1 means no expiry. The time counts from this call, so loading uses some
    // of it up.
    node->disabieTime = disabieTime == -1 ? -1 : Engine::Time::time() + disabieTime;
    totaoEfts[key] = node;
    if (pooled) {
        node->isDone = true;
        Place(*node, pooled, parent, position, yaw);
    } else if (path.empty()) {
        // Nothing can be loaded: done, without an object.
        node->isDone = true;
    } else {
        // Each effect listens on its own, so that others of the same path, and other callers of that template, keep
        // theirs.
        const WeakRef<MapftingEffectsAssets> self = this;
        // The node owns this listener, so a strong reference back to it would keep the node alive
        // for good. Being weak, the references also let a late load find its node, manager or
        // parent gone.
        const WeakRef<EffecstNode> weak = node;
        const WeakRef<Transform> place = parent;
        node->listener = [self, weak, place, position, yaw](const Ref<AssetManagement::AssetInternalLoader>& loader) {
            const Ref<MapftingEffectsAssets> owner = self.Lock();
            const Ref<EffecstNode> waiting = weak.Lock();
            if (!owner || !waiting) return;
            // Clearing the load tells DisposeOne that there is no listener left to remove.
            waiting->load = nullptr;
            waiting->isDone = true;
            const Ref<Transform> parent = place.Lock();
            // After a failed load, or when the parent has gone, the node stays done without an
            // object: it is never drawn and stays in the map until it expires or is deleted.
            const Ref<SceneObject> made =
                loader && loader->Error().empty() && parent ? loader->Instantiate<SceneObject>(parent) : nullptr;
            if (made) owner->Place(*waiting, made, parent, position, yaw);
        };
        node->load = AssetManagement::AssetManager::Instance()->LoadBundleAsset<SceneObject>(path);
        if (node->load)
            AssetManagement::WhenLoaded(node->load, node->listener);
        else
            node->isDone = true;
    }
    if (m_frame_num == 0)
        m_frame_num = Util::FightFrameUtil::instance()->AddEvent({this, &MapftingEffectsAssets::Update}, true);
    return key;
}

void MapftingEffectsAssets::Place(EffecstNode& node, const Ref<SceneObject>& object, const Ref<Transform>& parent,
                                  Vector3 position, float yaw) {
    // Setting the transform is what makes the node visible to UpdateDraw. The parent comes before
    // position and rotation because both are local to it, and the object is activated only once it
    // stands in its place.
    node.transform = object->transform();
    EngineExtension::SetParentOEx(node.transform, parent);
    node.transform->set_localPosition(position);
    node.transform->set_localRotation(Engine::Quaternion::AngleAxis(yaw, Vector3::up()));
    object->SetActive(true);
    EngineExtension::SetLayer(node.transform, layerNum, true);
    OnLoadDone(node);
}

void MapftingEffectsAssets::OnLoadDone(EffecstNode& node) {
    // A flight measures its age from here, so time spent loading does not shorten it.
    node.startTime = Engine::Time::time();
    Ref<XEffectVisible> visible;
    // The level as it is, for belong type 0.
    EffectQuality::ShowAtLevel(node.transform->sceneObject(), 0, visible);
}

// A node that is done may still have no transform, after an empty path or a failed load.
Ref<MapftingEffectsAssets::EffecstNode> MapftingEffectsAssets::GetEffect(const std::string& etKey) const {
    const auto found = totaoEfts.find(etKey);
    return found != totaoEfts.end() && found->second->isDone ? found->second : nullptr;
}

// Removes the listener first, so a load that completes later does not reach this node. The object
// is released under the path by which LoadEffect asks the pool for it. The cleared transform makes
// UpdateDraw skip a node deleted during its pass.
void MapftingEffectsAssets::DisposeOne(EffecstNode& node) {
    if (node.load) {
        node.load->onComplete.Remove(node.listener);
        node.load = nullptr;
    }
    if (node.transform) {
        if (const Ref<SceneObjectPool> pool = EffectPool()) pool->Release(node.transform->sceneObject(), node.path);
    }
    node.transform = nullptr;
    node.start = nullptr;
    node.end = nullptr;
}

void MapftingEffectsAssets::DeleteEffect(const std::string& etKey) {
    const auto found = totaoEfts.find(etKey);
    if (found == totaoEfts.end()) return;
    // Erasing the entry destroys the map's reference, so this one keeps the node alive for
    // DisposeOne.
    const Ref<EffecstNode> node = found->second;
    totaoEfts.erase(found);
    DisposeOne(*node);
}

void MapftingEffectsAssets::DeleteAll() {
    // The map is emptied before anything is disposed, so the loop walks a list that no disposal
    // can change. The queue entry stays until the next UpdateRemove finds the map empty.
    const std::map<std::string, Ref<EffecstNode>> held = std::exchange(totaoEfts, {});
    for (const auto& [key, node] : held) DisposeOne(*node);
}

void MapftingEffectsAssets::HandEffect_1(const Ref<EffecstNode>& node) {
    const Ref<Transform> moved = node->transform;
    const Vector3 from = node->start->position();
    const Vector3 to = node->end->position();
    // A distance of 6 with an original length of 3 gives a stretch of 2. The original length is
    // the divisor and must not be zero.
    const float stretch = Vector3::Distance(from, to) / node->originalL;
    moved->set_position(from);
    // LookAt turns the z axis to the end, so the default stretch along z spans the gap; type 2
    // stretches y instead.
    moved->LookAt(to);
    moved->set_localScale(node->type == 2 ? Vector3{1, stretch, 1} : Vector3{1, 1, stretch});
}

void MapftingEffectsAssets::HandEffect_2(const Ref<EffecstNode>& node) {
    // The renderer is looked up, or added, on the first draw and then kept on the node.
    if (!node->lineRender) {
        node->lineRender = node->transform->GetComponentInChildren<Engine::LineRenderer>();
        if (!node->lineRender) node->lineRender = node->transform->sceneObject()->AddComponent<Engine::LineRenderer>();
    }
    const Vector3 from = node->start->position();
    const Vector3 to = node->end->position();
    if (node->alphaTween) {
        const float distance = Vector3::Distance(from, to);
        // The line is opaque up to the original length and fades beyond it: length 5 at distance
        // 10 gives alpha 0.5. Ends at the same point count as opaque, which avoids a division by
        // zero.
        const float alpha = distance > 0 ? std::clamp(node->originalL / distance, 0.0f, 1.0f) : 1;
        node->lineRender->startColor = node->lineRender->endColor = {1, 1, 1, alpha};
    }
    node->lineRender->SetPositions({from, to});
}

void MapftingEffectsAssets::HandEffect_3(const Ref<EffecstNode>& node) {
    const float distance = Vector3::Distance(node->start->position(), node->end->position());
    // The scale never exceeds 1: length 4 gives 0.5 at distance 8 and stays 1 at distance 4 or
    // less.
    const float scale = distance > 0 ? std::clamp(node->originalL / distance, 0.0f, 1.0f) : 1;
    node->transform->set_localScale(Vector3::one() * scale);
}

void MapftingEffectsAssets::HandBezierMove(const Ref<EffecstNode>& node) {
    const float age = Engine::Time::time() - node->startTime;
    const Vector3 target = node->end->position();
    // Both ends are read anew each frame, so the curve follows moving transforms, while the two
    // inner points stay where they were scattered at launch.
    const std::array<Engine::Vector3, 4> points{node->start->position(), node->pos1, node->pos2, target};
    node->transform->set_position(Util::BezierUtil::At(age, node->totalTime, points));
    if (age <= node->totalTime) return;
    node->transform->set_position(target);
    // Set before the callback, so the node is removed even if the callback throws. The exchange
    // empties the stored callback, which therefore runs once.
    node->arrive = true;
    std::exchange(node->arriveFun, nullptr)();
}

void MapftingEffectsAssets::Update(float /*deltaTime*/, float time) {
    // Nothing escapes to the queue, whose guard would drop the entry while its id stays held here.
    try {
        // Removal comes first, so an effect that has expired or arrived is not drawn again.
        UpdateRemove(time);
        UpdateDraw();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[MapftingEffectsAssets] ") + error.what());
    }
}

void MapftingEffectsAssets::DropFrame() {
    Util::FightFrameUtil::instance()->Remove(m_frame_num);
    // Zero lets the next LoadEffect add a new entry.
    m_frame_num = 0;
}

void MapftingEffectsAssets::UpdateRemove(float time) {
    if (totaoEfts.empty()) {
        DropFrame();
        return;
    }
    // Keys are gathered first because DeleteEffect erases from the map that this loop walks.
    needMove.clear();
    for (const auto& [key, node] : totaoEfts)
        if (node->arrive || (node->disabieTime != -1 && node->disabieTime < time)) needMove.push_back(key);
    for (const std::string& key : needMove) DeleteEffect(key);
    needMove.clear();
}

void MapftingEffectsAssets::UpdateDraw() {
    if (totaoEfts.empty()) return;
    // A handler's callback may delete or start effects.
    drawing.clear();
    for (const auto& [key, node] : totaoEfts)
        if (node->transform) drawing.push_back(node);
    for (const Ref<EffecstNode>& node : drawing) {
        // Checked again because a callback earlier in this pass may have deleted the node.
        if (!node->transform) continue;
        // Caught for each node, so one failing effect does not keep the rest from being drawn.
        try {
            Draw(node);
        } catch (const std::exception& error) {
            Engine::Log::Error("[MapftingEffectsAssets] " + node->key + ": " + error.what());
        }
    }
    drawing.clear();
}

void MapftingEffectsAssets::Draw(const Ref<EffecstNode>& node) {
    // Type 0 has no ends to lose, while the other types read both positions in their handlers.
    const bool ended = node->type != 0 && (!Exists(node->start) || !Exists(node->end));
    // An end destroyed before its effect was deleted: that effect waits for its expiry or its deletion.
    if (ended) return;
    switch (node->type) {
    case 1:
    case 2: HandEffect_1(node); break;
    case 3: HandEffect_2(node); break;
    case 4: HandEffect_3(node); break;
    case 5: HandBezierMove(node); break;
    default: break;
    }
}

void MapftingUtil::SetAnimationSpeed(const Ref<Engine::ClipPlayer>& anim, float speed) {
    // Changes the states the player has at this moment.
    for (const Ref<Engine::ClipState>& state : anim->states()) state->speed = speed;
}

} // namespace RUdar::Fight
