/*
 * Runs one effect by delegating to parts for loading, placement, bones, flight, tween, line,
 * components and quality. Init shows and places the holder and starts the load; Update then checks
 * the lifetime, runs one kind of placement, and lets the line and the tween act after it. When the
 * loader has an instance it reports back through OnInstanceReady, and before that instance goes it
 * calls ForgetInstance. ReleaseCache readies the effect for reuse with its instance, while Release
 * gives the instance up.
 */
#include "scene/effects/PEffect.h"

#include "avatar/world/XAvatar.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "scene/effects/EffectBones.h"
#include "scene/effects/EffectComponents.h"
#include "scene/effects/EffectFlight.h"
#include "scene/effects/EffectLine.h"
#include "scene/effects/EffectLoader.h"
#include "scene/effects/EffectLocation.h"
#include "scene/effects/EffectQuality.h"
#include "scene/effects/EffectTween.h"
#include "scene/effects/PEffectManager.h"
#include "world/GMEntityManager.h"
#include "world/skin/EntityParts.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr const char* kStateParameter = "stateInt";

struct Settings {
    int bonePart = XAvatar::bodyType;
};

GameStatic<Settings> s_Settings;

} // namespace

int PEffect::defaultBonePart() {
    return s_Settings->bonePart;
}

// The value is shared by all effects and read at each AnchorOn call, so a change also reaches
// effects that are already playing.
void PEffect::set_defaultBonePart(int partType) {
    s_Settings->bonePart = partType;
}

// Each part receives a reference to an effect that is still being built, so a part's constructor
// must not call back into it.
PEffect::PEffect()
    : m_Loader(std::make_unique<EffectLoader>(*this)), m_Location(std::make_unique<EffectLocation>(*this)),
      m_Bones(std::make_unique<EffectBones>(*this)), m_Flight(std::make_unique<EffectFlight>(*this)),
      m_Tween(std::make_unique<EffectTween>(*this)), m_Line(std::make_unique<EffectLine>(*this)),
      m_Components(std::make_unique<EffectComponents>(*this)), m_Quality(std::make_unique<EffectQuality>(*this)) {}

// Defined here because the parts must be complete types where their owning pointers are destroyed.
PEffect::~PEffect() = default;

Ref<GMEntity> PEffect::GetGMEntity() const {
    return m_EntityId == kNoId ? nullptr : GMEntityManager::GetEntity(m_EntityId);
}

void PEffect::SetBaseData(int effectId, int entityid, const std::optional<std::string>& assetName,
                          const Ref<SceneObject>& go) {
    m_EffectId = effectId;
    m_EntityId = entityid;
    m_AssetName = assetName;
    // Without an object the present holder stays in use.
    if (!go) return;
    m_SceneObject = go;
    m_Transform = go->transform();
}

void PEffect::SetBoneName(const std::optional<std::string>& boneName) {
    if (boneName == m_BoneName) return;
    m_BoneName = boneName;
    // Outside world space, a dirty placement alone renews the scale. Position and rotation follow
    // the new bone only under their constraints or at a first placement.
    m_Location->Location_Dirt();
}

void PEffect::Init() {
    // Set even for an effect that is not visible, so its age counts from here all the same.
    m_StartTime = Time::time();
    if (!isCullingVisible) return;
    ShowHolder(true);
    // The holder is placed before the loader runs, because a pooled or cached instance is attached
    // to it within that call.
    m_Location->Location_Init();
    m_Loader->Loader_Init();
    m_Tween->Tween_Init();
}

void PEffect::Update(float deltaTime) {
    // With a lifeTime of 3 the effect ends in the first update at age 3 or more. At 0 or below,
    // neither the age nor m_IsEnd ends it here.
    if (lifeTime > 0 && (m_IsEnd || Age() >= lifeTime)) return End();
    if (m_IsNeedInteger) UpdateStateInteger();

    // Just one of the three places the holder, and bones take precedence over flight.
    if (m_IsBoneEffect)
        m_Bones->Bone_Update();
    else if (m_IsFollowEffect)
        m_Flight->Following_Update(deltaTime);
    else
        m_Location->Location_Update();

    // This may release the effect. The tween after it then does nothing, since the release has
    // cleared its running flag.
    if (m_IsLineEffect) m_Line->Line_Update();
    m_Tween->Tween_Update();
}

float PEffect::Age() const {
    return Time::time() - m_StartTime;
}

void PEffect::UpdateStateInteger() {
    // After a reset integerTime is -1, so the state is set in the first update; a value of 2 holds
    // it back until age 2. The flag makes it happen once per start.
    if (Age() < integerTime) return;
    m_Components->ParticleAnimation_SetInteger(kStateParameter, 1);
    m_IsNeedInteger = false;
}

void PEffect::DelayDestroy(float time) {
    // Written as a negation so that NaN is turned away along with -1 and below.
    if (!(time > -1)) return;
    // The delay counts from this call: at age 5, a time of 2 leaves the effect two more seconds,
    // not none.
    m_StartTime = Time::time();
    lifeTime = time;
}

void PEffect::ReStart() {
    m_StartTime = Time::time();
    m_IsNeedInteger = true;
    // Switching the holder off and on again makes the objects below it go through their disable
    // and enable hooks.
    ShowHolder(false);
    ShowHolder(true);
}

// The asset name, the bone name and a loaded instance survive, so the next play can go without a
// load.
void PEffect::ReleaseCache() {
    m_Tween->Tween_ReleaseCache();
    m_Location->Location_ReleaseCache();
    m_Loader->Loader_ReleaseCache();
    m_Components->Property_ReleaseCache();
    m_Bones->Bone_ReleaseCache();
    m_Line->Line_ReleaseCache();
    m_Flight->Following_ReleaseCache();
    ResetPlay();
}

void PEffect::Release() {
    m_Tween->Tween_Release();
    m_Location->Location_Release();
    // This also clears what the components, quality, bones and line have recorded of the instance,
    // by way of ForgetInstance.
    m_Loader->Loader_Release();
    m_Bones->Bone_Release();
    m_Line->Line_Release();
    ResetPlay();
    m_BoneName.reset();
    m_AssetName.reset();
}

void PEffect::ResetPlay() {
    m_EffectId = m_EntityId = kNoId;
    m_OwnerTarget = nullptr;
    m_StartTime = 0;
    // A negative lifeTime switches expiry off until a new one is set.
    lifeTime = integerTime = -1;
    layer = 0;
    m_IsNeedInteger = true;
    isDontDestroy = isCullingVisible = m_IsLineEffect = m_IsEnd = false;
}

void PEffect::Dispose() {
    // The release comes first, while the holder that the parts work on still exists.
    Release();
    if (m_SceneObject) m_SceneObject->Destroy();
    m_SceneObject = nullptr;
    m_Transform = nullptr;
}

void PEffect::ShowHolder(bool shown) {
    if (m_SceneObject) m_SceneObject->SetActive(shown);
}

const Ref<Transform>& PEffect::instance() const {
    return m_Loader->instance();
}

Ref<Transform> PEffect::AnchorOn(const GMEntity& entity, const std::string& boneName) {
    // An empty bone name stands for the entity's own transform.
    return boneName.empty() ? entity.transform() : entity.parts().Utility_GetBoneByPart(defaultBonePart(), boneName);
}

void PEffect::OnInstanceReady() {
    if (m_IsBoneEffect) m_Bones->Bone_Init();
    m_Quality->Quality_InitSceneObjects();
    // The event is last, so that its listeners find the bones set up and the quality level
    // applied.
    PEffectManager::CallCreateEvent(m_EffectId);
}

// The loader calls this before it replaces or destroys an instance, so that no part keeps
// references into the old one.
void PEffect::ForgetInstance() {
    m_Components->ParticleAnimation_Release();
    m_Components->Property_Release();
    m_Quality->Quality_Release();
    m_Bones->ForgetFollowers();
    m_Line->ForgetChildren();
}

} // namespace BigWorld
