/*
 * Keeps a list of pooled character models, one of them current, and routes part loads and look
 * changes to that one. A load request first checks the names and what the part already has, then
 * files its callback under the part type and asks the model for the part. The model reports back
 * through the hooks set in ProductAvatar, and Finish runs the callbacks whose awaited name matches
 * the asset that arrived. The two waiting lists, one for skeletons and one for meshes, belong to
 * the agent and not to a model. Reset unhooks the models before the pool gets them back.
 */
#include "mapfight/agents/EtAvatarAgent.h"

#include "assets/AssetUtility.h"
#include "assets/GopManager.h"
#include "assets/SceneObjectPool.h"
#include "avatar/entity/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "core/XLogger.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "mapfight/MapFtingPro.h"

using Engine::SceneObject;
using Engine::Transform;

namespace RUdar::Scene {

namespace {

// Get and Release must use the same key, or a returned model would not be found again.
constexpr const char* kModelKey = "avatarO";

// Null when there is no manager; ProductAvatar then creates a plain object, and Reset releases
// nothing.
Ref<SceneObjectPool> EmptyPool() {
    const Ref<GopManager> manager = GopManager::Instance();
    return manager ? manager->TryGet(GopManager::Empty) : nullptr;
}

Ref<Transform> ObjectOf(const Ref<XAvatarPart>& part, bool skeletonFirst) {
    if (!part) return nullptr;
    const Ref<Transform> first = skeletonFirst ? part->transformSkeleton() : part->transformMesh();
    return first ? first : (skeletonFirst ? part->transformMesh() : part->transformSkeleton());
}

} // namespace

// The model type starts at -1, so showing type 1 is a real change and sets curAvatar. From here
// until Clean there is a current model.
EtAvatarAgent::EtAvatarAgent(const Ref<Transform>& pt, int eyType) : m_parent(pt), m_entityType(eyType) {
    ProductAvatar();
    // A subclass is not there yet, and has nothing to add to the first showing.
    ShowBaseModel(1);
}

void EtAvatarAgent::ProductAvatar() {
    const Ref<SceneObjectPool> pool = EmptyPool();
    const Ref<SceneObject> object = pool ? pool->Get(kModelKey, true) : SceneObject::Create(kModelKey);
    object->SetActive(true);
    EngineExtension::SetParentOEx(object->transform(), m_parent);
    // An object from the pool may still carry the XAvatar of its last use, so the component is
    // reused and its fields are set again.
    const Ref<XAvatar> avatar = object->GetOrAddComponent<XAvatar>();
    avatar->entityType = m_entityType;
    avatar->isUI = false;
    m_avatars.push_back(avatar);
    // The name is built after the push, so the first model is avatar_1, in step with the model
    // types.
    object->set_name("avatar_" + std::to_string(m_avatars.size()));
    avatar->onMeshChange = {this, &EtAvatarAgent::OnMeshDone};
    avatar->onPreSkeletionChange = {this, &EtAvatarAgent::OnPreSkeletionDone};
    avatar->onSkeletonChange = {this, &EtAvatarAgent::OnSkeletonDone};
}

bool EtAvatarAgent::ShowModel(int type) {
    return ShowBaseModel(type);
}

bool EtAvatarAgent::ShowBaseModel(int type) {
    if (type == m_modelType) return false;
    // Stored before any model is switched, so a hook that asks for the same type again gets false
    // instead of recursing.
    m_modelType = type;
    // With one model and type 2, a second is made; index 1 is then shown, and index 0 is hidden
    // and cleared.
    if (int(m_avatars.size()) < type) ProductAvatar();
    for (size_t i = 0; i < m_avatars.size(); ++i) {
        // A copy: showing or hiding runs hooks that may make more models.
        const Ref<XAvatar> avatar = m_avatars[i];
        if (!avatar) continue;
        if (int(i) + 1 == type) {
            avatar->sceneObject()->SetActive(true);
            curAvatar = avatar;
        } else {
            avatar->sceneObject()->SetActive(false);
            avatar->Clear();
        }
    }
    return true;
}

Ref<Transform> EtAvatarAgent::GetCurAvatarTransfrom() const {
    return curAvatar ? curAvatar->transform() : nullptr;
}

void EtAvatarAgent::set_entityType(int type) {
    m_entityType = type;
    if (type == 0) XAvatar::set_main(m_avatars.empty() ? nullptr : m_avatars.front());
    // Models made later take the type from m_entityType in ProductAvatar.
    for (const Ref<XAvatar>& avatar : m_avatars)
        if (avatar) avatar->entityType = type;
}

void EtAvatarAgent::LoadPartAsyncLua(int type, const std::string& skeleton, const std::string& mesh, int attachPartType,
                                     const std::string& attachBoneName, const Call& skeletoncomplete) {
    isResetEx = false;
    // The agent's own waiting list may hold this closure; a strong reference here would make the
    // agent keep itself alive.
    const WeakRef<EtAvatarAgent> self = this;
    const Call unlessReset = [self, skeletoncomplete] {
        const Ref<EtAvatarAgent> agent = self.Lock();
        if (agent && !agent->isResetEx) skeletoncomplete();
    };
    LoadPartAsync(type, skeleton, mesh, attachPartType, attachBoneName, unlessReset);
}

void EtAvatarAgent::LoadPartAsync(int type, const std::string& skeleton, const std::string& mesh, int attachPartType,
                                  const std::string& attachBoneName, const Call& skeletoncomplete) {
    // A request that names nothing, or a name that fails the tests below, ends without running the
    // callback.
    if (skeleton.empty() && mesh.empty()) return;
    if (!skeleton.empty() && !AssetManagement::AssetUtility::Contains(skeleton)) {
        XLogger::ERROR(
            fmt::format("<color=#ff0000>[Entity] 实体 skeleton 不存在 {0}  ==>> {1}</color>", skeleton, entityName));
        return;
    }
    if (!mesh.empty() && !AssetManagement::AssetUtility::Contains(mesh)) {
        XLogger::ERROR(fmt::format("<color=#ff0000>[Entity] 实体 mesh 不存在 {0}  ==>> {1}</color>", mesh, entityName));
        return;
    }
    // An empty name asks for nothing, so it counts as had.
    const bool hasSkeleton = skeleton.empty() || HadPart(type, skeleton);
    const bool hasMesh = mesh.empty() || HadPart(type, mesh);
    // Nothing is left to load, so the callback runs before this call returns.
    if (hasSkeleton && hasMesh) {
        skeletoncomplete();
        return;
    }
    // The callback waits for one asset only: the skeleton if that is missing, else the mesh. With
    // both missing it runs on the skeleton, and the mesh may come later. It is filed before
    // AddPart, so a load that finishes inside that call still finds it.
    if (skeletoncomplete) {
        if (!hasSkeleton)
            Wait(m_SkeletonChanged, type, skeleton, skeletoncomplete);
        else
            Wait(m_meshChanged, type, mesh, skeletoncomplete);
    }
    curAvatar->AddPart(type, skeleton, mesh, attachPartType, attachBoneName);
}

// A request for the name already awaited joins its callbacks; one for another name takes the place of the waiting
// one, whose asset is no longer wanted.
void EtAvatarAgent::Wait(Waiting& waiting, int type, const std::string& path, const Call& fun) {
    EtACall& entry = waiting[type];
    // Two requests for the same name share one entry with two callbacks; a request for another
    // name then drops both without calling them.
    if (entry.path != path) entry = EtACall{type, path, {}};
    entry.fun.Add(fun);
}

void EtAvatarAgent::Finish(Waiting& waiting, const Ref<XAvatarPart>& part, const XAvatar::Name& wanted) {
    if (!part) return;
    const auto found = waiting.find(part->partType());
    // A late arrival of a name that is no longer awaited leaves the newer request waiting.
    if (found == waiting.end() || found->second.path != wanted) return;
    // Copied and erased before the call, because a callback may request the same part type again;
    // erasing afterwards would remove that new entry.
    const Engine::Event<void()> callbacks = found->second.fun;
    waiting.erase(found);
    callbacks();
}

// The name is compared with both the skeleton and the mesh path. An empty name gives false here,
// which is why LoadPartAsync handles empty names itself.
bool EtAvatarAgent::HadPart(int type, const std::string& pName) const {
    const Ref<XAvatarPart> part = GetPart(type);
    return !pName.empty() && part && (part->doneSkeletonPath() == pName || part->doneMeshPath() == pName);
}

bool EtAvatarAgent::DonePart(int type) const {
    const Ref<XAvatarPart> part = GetPart(type);
    return part && (part->transformSkeleton() || part->transformMesh());
}

// The waiting entries go first, so anything the part reports while it is cleared finds no callback
// to run.
void EtAvatarAgent::RemovePart(int type) {
    m_SkeletonChanged.erase(type);
    m_meshChanged.erase(type);
    if (const Ref<XAvatarPart> part = GetPart(type)) part->Clear();
}

Ref<XAvatarPart> EtAvatarAgent::GetPart(int type) const {
    return curAvatar ? curAvatar->GetPart(type) : nullptr;
}

Ref<Transform> EtAvatarAgent::GetBone(int type, const std::string& boneName) const {
    const Ref<XAvatarPart> part = GetPart(type);
    return part ? part->GetBone(boneName) : nullptr;
}

Ref<Transform> EtAvatarAgent::GetPartTransform(int type) const {
    return ObjectOf(GetPart(type), false);
}

Ref<Transform> EtAvatarAgent::GetPartSkeleteon(int type) const {
    const Ref<XAvatarPart> part = GetPart(type);
    return part ? part->transformSkeleton() : nullptr;
}

Ref<Engine::Animator> EtAvatarAgent::GetPartAnimator(int type) const {
    const Ref<Transform> object = ObjectOf(GetPart(type), true);
    return object ? object->GetOrAddComponent<Engine::Animator>() : nullptr;
}

// The part is moved under the entity root, scaled there and moved back with its world transform
// kept, which recomputes its local scale. Under a holder scaled by 2, with all else at 1, asking
// for 1 leaves a local scale of 0.5.
void EtAvatarAgent::SetPartScale(int tParty, float x, float y, float z) {
    const Ref<Transform> object = ObjectOf(GetPart(tParty), true);
    if (!object) return;
    const Ref<Transform> before = object->parent();
    object->SetParent(Mapfting::MapFtingPro::instance()->entityParent(), true);
    object->set_localScale({x, y, z});
    object->SetParent(before, true);
}

// The result is local to the part's present parent, not to the entity root as in SetPartScale.
// Three zeros mean that the part has no object.
float EtAvatarAgent::GetPartScale(int tParty, float& y, float& z) const {
    const Ref<Transform> object = GetPartTransform(tParty);
    const Vector3 scale = object ? object->localScale() : Vector3::zero();
    y = scale.y, z = scale.z;
    return scale.x;
}

void EtAvatarAgent::UpdateBones() {
    if (!curAvatar || !curAvatar->avatarParts()) return;
    for (const Ref<XAvatarPart>& part : curAvatar->avatarParts()->Values()) part->UpdateBones();
}

// Set on the holder, so it covers all models under it, including those made later.
void EtAvatarAgent::SetLocalScale(float x, float y, float z) {
    m_parent->set_localScale({x, y, z});
}

void EtAvatarAgent::SetLocalPosition(float x, float y, float z) {
    m_parent->set_localPosition({x, y, z});
}

void EtAvatarAgent::SetVisible(bool bol) {
    m_bVisible = bol;
    if (curAvatar) curAvatar->sceneObject()->SetActive(bol);
}

void EtAvatarAgent::SetHairColor(const std::string& color) {
    if (curAvatar) curAvatar->SetHairColor(color);
}

void EtAvatarAgent::ChangeHairColor(const std::string& color) {
    if (!curAvatar || curAvatar->hairColor == color) return;
    curAvatar->SetHairColor(color);
    if (const Ref<XAvatarPart> hair = GetPart(XAvatar::kHairType)) hair->ChangeHairColor(color);
}

void EtAvatarAgent::SetReplacementShader(const std::optional<std::string>& shaderName) {
    if (curAvatar) curAvatar->SetReplacementShader(shaderName);
}

// Switching off removes whatever replacement shader is set, not just this one.
void EtAvatarAgent::SetYinYang(bool value) {
    SetReplacementShader(value ? std::optional<std::string>(kYinYangShader) : std::nullopt);
}

bool EtAvatarAgent::isXray() const {
    return curAvatar && curAvatar->extShaderName() == XAvatar::kXray;
}

// This setter and the shadow accessors below need a current model, so they must not be called
// after Clean.
void EtAvatarAgent::set_isXray(bool value) {
    curAvatar->SetXray(value);
}

bool EtAvatarAgent::isCastShadow() const {
    return curAvatar->isCastShadow();
}

void EtAvatarAgent::set_isCastShadow(bool value) {
    curAvatar->set_isCastShadow(value);
}

void EtAvatarAgent::Fade(float svalue, float tvalue, float duration) {
    if (curAvatar) curAvatar->Fade(svalue, tvalue, duration);
}

// Hands the model its own present quality again; no new level is chosen here.
void EtAvatarAgent::UpdateBoneEffQuality() {
    if (curAvatar) curAvatar->BoneEffectQualityChange(curAvatar->boneEffQuality());
}

void EtAvatarAgent::SetAvatarMaterialQualtiyAuto(bool bol) {
    for (const Ref<XAvatar>& avatar : m_avatars)
        if (avatar) avatar->materialAutoQuality = bol;
}

void EtAvatarAgent::OnMeshDone(Ref<XAvatarPart> part) {
    // Waiting callbacks run before the script hook. The hook is read only afterwards, so a
    // callback that resets the agent also silences it.
    if (part) Finish(m_meshChanged, part, part->meshAsset());
    // Runs for each mesh that arrives, whether or not a request was waiting for it.
    if (part && lua_MeshChanged) lua_MeshChanged(part->partType());
}

void EtAvatarAgent::OnSkeletonDone(Ref<XAvatarPart> part) {
    if (part) Finish(m_SkeletonChanged, part, part->skeletonAsset());
}

void EtAvatarAgent::OnPreSkeletionDone(Ref<XAvatarPart> part) {
    if (part && lua_PreSkeletonChange) lua_PreSkeletonChange(part->partType());
}

void EtAvatarAgent::ResetEx() {
    isResetEx = true;
}

void EtAvatarAgent::Reset() {
    // Dropped before the models are cleared, so no pending callback runs during the teardown.
    m_SkeletonChanged.clear();
    m_meshChanged.clear();
    lua_PreSkeletonChange = nullptr;
    lua_MeshChanged = nullptr;
    isResetEx = true;
    m_modelType = -1;
    // A second call still clears the callbacks and flags above but stops here, since the models
    // may already belong to another entity.
    if (std::exchange(m_Released, true)) return;
    const Ref<SceneObjectPool> pool = EmptyPool();
    // Works on a copy, so hooks that run while models are cleared or released cannot disturb the
    // loop.
    const std::vector<Ref<XAvatar>> models = m_avatars;
    for (const Ref<XAvatar>& avatar : models) {
        if (!avatar) continue;
        // The pool hands the model to the next entity: the story must not copy it as the player's.
        if (XAvatar::main() == avatar) XAvatar::set_main(nullptr);
        // Unhooked before Clear, so the model reports neither its own clearing nor its next user's
        // parts to this agent.
        avatar->onMeshChange.Clear();
        avatar->onPreSkeletionChange.Clear();
        avatar->onSkeletonChange.Clear();
        avatar->Clear();
        if (pool) pool->Release(avatar->sceneObject(), kModelKey);
    }
}

// Afterwards GetPart and the getters built on it return null, and the holder can no longer be
// moved or scaled through the agent.
void EtAvatarAgent::Clean() {
    Reset();
    m_parent = nullptr;
    curAvatar = nullptr;
}

} // namespace RUdar::Scene
