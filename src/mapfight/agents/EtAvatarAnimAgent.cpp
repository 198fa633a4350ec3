/*
 * Loads an animation controller, its clips and a model part as one request, and moves follower
 * parts round a bone of another part. A request goes from callback to callback: the controller,
 * then a pack or single clips, then the part. The asset steps advance when Update drains
 * totalLoader. OnPart moves the finished request from m_InFlight to m_Held, which keeps its assets
 * alive per part type. Followers are bound again each time a part arrives, because either end may
 * load late, and a late-frame event steps them. Removing a part or resetting cancels its loads and
 * gives back its held assets.
 */
#include "mapfight/agents/EtAvatarAnimAgent.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetManager.h"
#include "avatar/AnimationClipOverrides.h"
#include "avatar/entity/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "engine/animation/Animator.h"
#include "engine/animation/OverrideController.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "mapfight/FightCallUtil.h"
#include "mapfight/MapFtingPro.h"
#include "mapfight/assets/AnimationPack.h"
#include "mapfight/assets/MapftLoadWait.h"

#include <cmath>

using AssetManagement::AssetCache;
using Engine::AnimationClip;
using Engine::AnimationController;
using Engine::Transform;
using Engine::Vector3;

namespace RUdar::Scene {

namespace {

using Loader = Ref<AssetManagement::AssetInternalLoader>;

// Tried when the carrier has no bone of the requested name. If this one is missing too, the
// follower has no targetBone and Step leaves it where it is.
constexpr const char* kFallbackBone = "xinxidian";
// Share of the remaining way that the centre covers per second of frame time while running: a
// frame of 0.02 s gives a weight of 0.1, against 0.02 when not running.
constexpr float kRunCatchUp = 5;
// Draws start at 1 because a randomNum of 0 means that nothing has been drawn.
constexpr int kLargestRest = 359;

// A missing loader and a failed one both come out as null, so the callbacks need a single test.
template <class T> Ref<T> Loaded(const Loader& loader) {
    if (!loader || !loader->Error().empty()) return nullptr;
    return loader->GetRawObject<T>();
}

// Destroys an asset only if the cache lists it; null and unlisted objects are passed over.
void GiveBack(const Ref<Engine::Object>& asset) {
    if (asset && AssetCache::ContainsRawObject(asset)) AssetCache::DestroyAsset(asset, 0);
}

/// The slot that a clip fills: the last '_'-separated piece of its name.
std::string SlotOf(const std::string& name) {
    // "hero_01_Run" fills the slot "Run", a name without '_' is its own slot, and "Run_" gives an
    // empty slot name.
    const size_t cut = name.rfind('_');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

} // namespace

/// One combined request, with what it holds of the asset system.
struct EtAvatarAnimAgent::Request : Engine::Counted {
    int type = 0;
    // Clips still to be fetched. NextClip takes them from the front, and an empty list means that
    // the part is next.
    std::vector<std::string> clips;
    std::string skeleton, mesh, attachBoneName;
    int attachPartType = 0;
    Call complete;
    Ref<Engine::OverrideController> override = New<Engine::OverrideController>();
    Ref<AnimationClipOverrides> slots;
    Ref<AnimationController> controller;
    Ref<AnimationPack> pack;
    std::vector<Ref<AnimationClip>> loadedClips;

    // Each field is emptied as it is given back, so a second call on the same request finds
    // nothing left to release.
    void GiveBackAll() {
        GiveBack(std::exchange(controller, nullptr));
        GiveBack(std::exchange(pack, nullptr));
        for (const Ref<AnimationClip>& clip : std::exchange(loadedClips, {})) GiveBack(clip);
    }
};

EtAvatarAnimAgent::EtAvatarAnimAgent(const Ref<Transform>& pt, int entityType) : EtAvatarAgent(pt, entityType) {}

void EtAvatarAnimAgent::Wait(int type, const std::string& path, const Engine::Type& assetType,
                             const Engine::Callback<void(Loader)>& done) {
    const auto wait = New<MapftLoadWait>(path, assetType);
    // Drop finds the waits of one part by this tag.
    wait->type = type;
    wait->onComplete = done;
    totalLoader.push_back(wait);
}

void EtAvatarAnimAgent::LoadAnimAndPartAsync(const std::string& controPath, const std::string& anims,
                                             const std::string& aniPstr, int type, const std::string& skeleton,
                                             const std::string& mesh, int attachPartType,
                                             const std::string& attachBoneName, const Call& complete) {
    const auto request = New<Request>();
    request->type = type;
    request->clips = Engine::Strings::Split(aniPstr, '+', Engine::Strings::EmptyParts::Drop);
    request->skeleton = skeleton, request->mesh = mesh, request->attachBoneName = attachBoneName;
    request->attachPartType = attachPartType;
    request->complete = complete;
    // OnPart holds back the completion callback while this flag is set. The flag belongs to the
    // agent, so clearing it here counts for the requests of other part types as well.
    isResetEx = false;
    m_InFlight.push_back(request);
    // The agent owns the queue that holds this callback; a strong reference here would make a
    // cycle and keep the agent alive.
    const WeakRef<EtAvatarAnimAgent> self = this;
    Wait(type, controPath, Engine::Reflect::ClassOf<AnimationController>(), [self, request, anims](const Loader& l) {
        const Ref<EtAvatarAnimAgent> agent = self.Lock();
        const Ref<AnimationController> controller = Loaded<AnimationController>(l);
        // Stored before the tests, so that GiveBackAll can release the controller even when the
        // agent has gone.
        request->controller = controller;
        if (!agent || !controller) return request->GiveBackAll();
        // The slot table is built from the override controller, so the base controller has to be
        // in place first.
        request->override->set_baseController(controller);
        request->slots = New<AnimationClipOverrides>(request->override);
        // Without a pack name, or with one the asset manager has no path for, the clips are loaded
        // one at a time.
        if (anims.empty() || AssetManagement::AssetManager::Instance()->GetAssetPathAlName(anims).empty())
            return agent->NextClip(request);
        agent->Wait(request->type, anims, Engine::Reflect::ClassOf<AnimationPack>(), [self, request](const Loader& p) {
            const Ref<EtAvatarAnimAgent> owner = self.Lock();
            request->pack = Loaded<AnimationPack>(p);
            if (!owner) return request->GiveBackAll();
            owner->OnPack(request, request->pack);
        });
    });
}

void EtAvatarAnimAgent::OnPack(const Ref<Request>& request, const Ref<AnimationPack>& pack) {
    m_animAspack = pack;
    // The clip list is still untouched here, so an absent or empty pack falls back to loading the
    // same clips singly.
    if (!pack || pack->Count() == 0) return NextClip(request);
    // The pack is asked for the full clip name, while the slot takes its last piece. Emptying the
    // list marks these clips as dealt with.
    for (const std::string& clip : std::exchange(request->clips, {}))
        request->slots->Set(SlotOf(clip), pack->GetClip(clip));
    // Here the overrides go in before the part is loaded; on the clip-by-clip way they stay in the
    // slots until OnPart applies them.
    request->slots->ApplyTo(request->override);
    request->slots->Clear();
    PartStep(request);
}

// Fetches one clip and is called again by its callback, so clips load in list order, one after the
// other. Two names make three calls, the last of which goes on to the part.
void EtAvatarAnimAgent::NextClip(const Ref<Request>& request) {
    if (request->clips.empty()) return PartStep(request);
    const std::string path = request->clips.front() + ".anim";
    // Taken off before the load starts, so a clip that fails is skipped and the chain goes on with
    // the next.
    request->clips.erase(request->clips.begin());
    const WeakRef<EtAvatarAnimAgent> self = this;
    Wait(request->type, path, Engine::Reflect::ClassOf<AnimationClip>(), [self, request](const Loader& loader) {
        const Ref<EtAvatarAnimAgent> agent = self.Lock();
        const Ref<AnimationClip> clip = Loaded<AnimationClip>(loader);
        // Recorded before the agent is tested; otherwise a clip that arrives after the agent has
        // gone could not be given back.
        if (clip) request->loadedClips.push_back(clip);
        if (!agent) return request->GiveBackAll();
        // The slot comes from the loaded clip's own name, not from the path that was asked for.
        if (clip) request->slots->Set(SlotOf(clip->name()), clip);
        agent->NextClip(request);
    });
}

void EtAvatarAnimAgent::PartStep(const Ref<Request>& request) {
    const WeakRef<EtAvatarAnimAgent> self = this;
    const Call placed = [self, request] {
        if (const Ref<EtAvatarAnimAgent> agent = self.Lock()) agent->OnPart(request);
    };
    LoadPartAsync(request->type, request->skeleton, request->mesh, request->attachPartType, request->attachBoneName,
                  placed);
}

void EtAvatarAnimAgent::OnPart(const Ref<Request>& request) {
    const Ref<XAvatarPart> part = GetPart(request->type);
    const Ref<Transform> object =
        part ? (part->transformSkeleton() ? part->transformSkeleton() : part->transformMesh()) : nullptr;
    // Without an object no animator is set up, yet the request still becomes the held one and its
    // callback still runs.
    if (object) {
        object->GetOrAddComponent<Engine::Animator>()->set_controller(request->override);
        request->slots->ApplyTo(request->override);
        request->slots->Clear();
    }
    // The part plays this request's clips now: the last request's can go.
    std::erase(m_InFlight, request);
    // The first request of a type creates a null entry here, hence the null test below.
    Ref<Request>& held = m_Held[request->type];
    // Giving back the request that has just been applied would destroy the clips the part is
    // playing.
    if (held && held != request) held->GiveBackAll();
    held = request;
    // The callback may remove the part or reset the agent, which erases this map entry, so the
    // reference must not be used after it.
    if (request->complete && !isResetEx) request->complete();
    ResolveFollowers();
}

void EtAvatarAnimAgent::Update() {
    Update(0, 0);
}

void EtAvatarAnimAgent::Update(float /*deltaTime*/, float /*time*/) {
    MapftLoadWait::Drain(totalLoader);
}

void EtAvatarAnimAgent::FllowBone(int partType, int fllowPartType, const std::string& fllowBoneName, float rotateSpeed,
                                  float distance) {
    if (!m_Followers) m_Followers = New<Followers>();
    // One follower exists per part type. A second call changes its settings but keeps its angle,
    // centre and direction.
    Ref<EtFllowPart>& follower = (*m_Followers)[partType];
    if (!follower) {
        follower = New<EtFllowPart>();
        follower->partType = partType;
    }
    follower->rotateSpeed = rotateSpeed;
    follower->distance = distance;
    // The root is the parent of the model's parent; without one Step does nothing.
    follower->targett = m_parent ? m_parent->parent() : nullptr;
    follower->fllowPartType = fllowPartType;
    follower->fllowBoneName = fllowBoneName;
    ResolveFollowers();
    // An id of 0 means not registered. A second registration would step every orbit twice a frame.
    if (m_laterFrameid == 0)
        m_laterFrameid = Fight::Util::FightLateFrame::instance()->AddEvent({this, &EtAvatarAnimAgent::LateStep}, true);
}

// The end is kept as a point in game time: suspending for 2 at time 10 lasts until Step sees a
// time above 12. An unknown part type is ignored.
void EtAvatarAnimAgent::SuspendFllow(int partType, bool bstop, float time) {
    const Ref<EtFllowPart>* follower = m_Followers ? m_Followers->Find(partType) : nullptr;
    if (!follower) return;
    (*follower)->suspend = bstop;
    (*follower)->suspendTime = Engine::Time::time() + time;
}

void EtAvatarAnimAgent::ImmediFllow() {
    if (!m_Followers) return;
    for (const auto& [type, follower] : *m_Followers) {
        if (!follower->targett || !follower->targetBone) continue;
        Vector3 centre = follower->targett->position();
        centre.y = follower->targetBone->position().y;
        follower->centerPos = centre;
    }
}

void EtAvatarAnimAgent::ResolveFollowers() {
    if (!m_Followers) return;
    // A snapshot: moving and showing the followers runs hooks.
    for (const Ref<EtFllowPart>& follower : m_Followers->Values()) {
        const Ref<XAvatarPart> part = GetPart(follower->partType);
        const Ref<XAvatarPart> carrier = GetPart(follower->fllowPartType);
        // Either part may still be loading; OnPart calls this again when one arrives.
        if (!part || !carrier) continue;
        const Ref<Transform> client = part->transformSkeleton() ? part->transformSkeleton() : part->transformMesh();
        if (!client) continue;
        follower->client = client;
        Ref<Transform> bone = carrier->GetBone(follower->fllowBoneName);
        follower->targetBone = bone ? bone : carrier->GetBone(kFallbackBone);
        // Step writes world positions, so the follower leaves the model and hangs under a shared
        // node.
        EngineExtension::SetParentOEx(client, Mapfting::MapFtingPro::instance()->entityFllowPart());
        // A part that arrives while the entity is hidden must not show up on its own.
        client->sceneObject()->SetActive(m_bVisible);
    }
}

void EtAvatarAnimAgent::LateStep(float deltaTime, float /*time*/) {
    // While hidden, neither the angles nor the suspensions advance.
    if (!m_bVisible || !m_Followers) return;
    for (const Ref<EtFllowPart>& follower : m_Followers->Values()) {
        follower->clientStateName = stateName;
        follower->Step(deltaTime);
    }
}

void EtAvatarAnimAgent::EtFllowPart::Step(float deltaTime) {
    if (suspend) {
        // The step that ends the suspension still returns; movement resumes with the next one.
        if (Engine::Time::time() > suspendTime) suspend = false;
        return;
    }
    if (!client || !targett || !targetBone) return;
    const Vector3 root = targett->position();
    // A zero centre counts as not yet set and starts at the root instead of easing in from the
    // world origin.
    if (centerPos == Vector3::zero()) centerPos = root;
    if (clientStateName == "Run") {
        centerPos = Vector3::Lerp(centerPos, root, deltaTime * kRunCatchUp);
        // Drawn once per run and kept until another state clears it.
        if (randomNum == 0) randomNum = float(Engine::Random::RangeInt(1, kLargestRest + 1));
        // Double speed until the angle is less than one degree past a multiple of the draw. With a
        // draw of 90, an angle of 180.4 leaves 0.4, which floors to 0 and stops the orbit there.
        multiple = 2;
        // A draw of 200 turns backwards, one of 180 forwards.
        dirNum = randomNum > 180 ? -1 : 1;
        // The remainder takes the sign of the angle, so a falling negative angle never rests.
        if (std::floor(std::fmod(curAngle, randomNum)) == 0) multiple = 0;
    } else {
        centerPos =
            clientStateName == "Jump" || clientStateName == "Jump2" ? root : Vector3::Lerp(centerPos, root, deltaTime);
        centerPos.y = targetBone->position().y;
        // Runs once after leaving "Run": the next run draws anew, and the orbit goes on the other
        // way round.
        if (randomNum != 0) {
            randomNum = 0;
            dirNum = -dirNum;
        }
        multiple = 1;
    }
    // At 30 degrees per second, a frame of 0.02 s and double speed, the angle moves by 1.2
    // degrees. Angle 0 lies on the x side of the centre, 90 on the z side.
    curAngle += multiple * (rotateSpeed * deltaTime * float(dirNum));
    const float radians = curAngle * Engine::Math::kDegToRad;
    client->set_position(
        {centerPos.x + std::cos(radians) * distance, centerPos.y, centerPos.z + std::sin(radians) * distance});
}

// No type means every type. The waits go first, so that none of their callbacks runs on a request
// whose assets have been given back.
void EtAvatarAnimAgent::Drop(std::optional<int> type) {
    std::erase_if(totalLoader, [&](const Ref<MapftLoadWait>& wait) { return !type || wait->type == *type; });
    std::erase_if(m_InFlight, [&](const Ref<Request>& request) {
        if (type && request->type != *type) return false;
        request->GiveBackAll();
        return true;
    });
}

bool EtAvatarAnimAgent::ShowModel(int type) {
    const bool changed = EtAvatarAgent::ShowModel(type);
    if (changed) {
        // Only the requests in flight are dropped; m_Held keeps the assets of finished ones.
        Drop(std::nullopt);
        if (m_Followers) m_Followers->Clear();
    }
    return changed;
}

void EtAvatarAnimAgent::RemovePart(int type) {
    EtAvatarAgent::RemovePart(type);
    Drop(type);
    if (const auto held = m_Held.find(type); held != m_Held.end()) {
        held->second->GiveBackAll();
        m_Held.erase(held);
    }
    if (m_Followers) {
        m_Followers->Remove(type);
        // With no follower left the late step has no work; the next FllowBone registers it again.
        if (m_Followers->Count() == 0) RemoveLateFrame();
    }
}

void EtAvatarAnimAgent::SetVisible(bool bol) {
    EtAvatarAgent::SetVisible(bol);
    if (!m_Followers) return;
    // Followers hang outside the model, so they are switched one by one.
    for (const Ref<EtFllowPart>& follower : m_Followers->Values())
        if (follower->client) follower->client->sceneObject()->SetActive(bol);
}

void EtAvatarAnimAgent::Reset() {
    EtAvatarAgent::Reset();
    m_animAspack = nullptr;
    Drop(std::nullopt);
    for (const auto& [type, request] : std::exchange(m_Held, {})) request->GiveBackAll();
    if (m_Followers) m_Followers->Clear();
    RemoveLateFrame();
}

void EtAvatarAnimAgent::RemoveLateFrame() {
    if (m_laterFrameid == 0) return;
    Fight::Util::FightLateFrame::instance()->Remove(m_laterFrameid);
    m_laterFrameid = 0;
}

} // namespace RUdar::Scene
