/*
 * Loads an override controller and one clip for each action in a routine on the avatar, then swaps
 * them into the skeleton's animator. Each start raises the run number, and the routines compare
 * theirs after waiting, so an older run ends without touching newer state. The controller comes
 * first, because its placeholders limit how many actions are used; each action's effect is loaded
 * right after its clip. ClearBoneAnimation ends the run and undoes the swap.
 */
#include "avatar/entity/PartClips.h"

#include "assets/GopManager.h"
#include "avatar/AnimationClipOverrides.h"
#include "avatar/PartAssets.h"
#include "avatar/entity/XAvatarPart.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"

using namespace Engine;
using AssetManagement::AssetUtility;

namespace {

constexpr float kOutOfSightHeight = -5000;
/// Bone chains that ran any sooner would whip about after the skeleton's jump back.
constexpr float kSecondaryMotionDelay = 3;

std::string MotionName(int number) {
    return "motion_" + std::to_string(number);
}

} // namespace

PartClips::PartClips(XAvatarPart& part) : m_Part(part) {}
PartClips::~PartClips() = default;

void PartClips::set_ationNames(const Ref<Names>& names) {
    // The lists themselves are compared, so refilling the present list and writing it again starts
    // nothing.
    if (std::exchange(m_ActionNames, names) != names) InitSklAnimation();
}

void PartClips::PlayAnim(const std::string& stateName) {
    const Ref<Animator> animator = m_Animator;
    // The state must be compared before Play changes it. Playing the current state again leaves
    // its effect running.
    if (animator && animator->currentState() != stateName) m_Part.actionEffects.PlayAnimEffect(stateName);
    if (animator) animator->Play(stateName);
}

void PartClips::InitSklAnimation() {
    const Ref<Transform> skeleton = m_Part.transformSkeleton();
    // This is also reached from set_ationNames, possibly before the part has its skeleton; then
    // nothing starts.
    if (Strings::IsNullOrEmpty(m_Part.skeletonAsset()) || !m_ActionNames || !skeleton) return;
    m_Animator = skeleton->GetOrAddComponent<Animator>();
    m_Animator->cullingMode = Animator::CullingMode::AlwaysAnimate;
    m_SklName = ClipBaseName();
    if (Strings::IsNullOrEmpty(animatorControllerAssetName)) return;

    skeleton->set_localPosition({0, kOutOfSightHeight, 0});
    ShowTrails(skeleton, false);
    const Ref<XAvatar> avatar = m_Part.xAvatar();
    // Raising the number retires a run that is still loading. The names are passed by value, so
    // later changes to the fields do not reach this run.
    if (avatar->isActiveAndEnabled())
        avatar->StartRoutine(LoadAnimation(&m_Part, ++m_Run, *animatorControllerAssetName, m_ActionNames->items));
}

// "hero_tpose.prefab" gives "hero". "hero_skl.prefab" gives "hero" too, unless fileName is set,
// which then takes its place; fileName has no effect on other skeletons.
std::string PartClips::ClipBaseName() const {
    const std::string& skeleton = *m_Part.skeletonAsset();
    if (!Strings::Contains(skeleton, "_skl.prefab")) return Strings::Replace(skeleton, "_tpose.prefab", "");
    return Strings::IsNullOrEmpty(fileName) ? Strings::Replace(skeleton, "_skl.prefab", "") : *fileName;
}

// After ClearBoneAnimation both conditions fail for a suspended run: the number has moved on and
// the animator is gone.
bool PartClips::IsCurrent(int run) const {
    return run == m_Run && m_Animator;
}

bool PartClips::ShowsEffects() const {
    return m_Part.xAvatar()->boneEffQuality() != XAvatar::BoneEffQuality::None;
}

// The part reference lives in the routine's frame and keeps this object alive across the waits.
Routine PartClips::LoadAnimation(Ref<XAvatarPart> part, int run, std::string controllerName,
                                 std::vector<std::string> actions) {
    co_await LoadAnimControllerRoutine(run, controllerName);
    if (!IsCurrent(run)) co_return;
    // Without a controller the skeleton returns to its place with its trails still hidden, and no
    // clips are loaded.
    if (!m_AnimatorOverrideController) co_return BringSkeletonBack(false);

    co_await LoadAnimRoutine(run, actions);
    co_await NextFrame();
    if (!IsCurrent(run)) co_return;
    // From here on UpdateBoneEffectAttach shows trails by itself. An effect that arrived earlier
    // gets them from the call below.
    m_IsAnimComplete = true;
    BringSkeletonBack(part->boneEffect.isEffectCompelete());

    co_await Seconds(kSecondaryMotionDelay);
    if (IsCurrent(run)) part->SecondaryBoneEnabled(true);
}

Routine PartClips::LoadAnimControllerRoutine(int run, std::string controllerName) {
    const auto load = AssetLoad<AnimationController>::Shared(controllerName);
    co_await load;
    // A stale run leaves before Take, so it gains no reference that nobody would give back.
    if (!IsCurrent(run) || !load->Error().empty()) co_return;
    const Ref<AnimationController> controller = load->Take();
    Hold(controllerName, controller);
    // A later run keeps the override controller it finds. Going on would record that one as
    // m_OwnController and lose what the animator had at first.
    if (m_AnimatorOverrideController) co_return;

    m_AnimatorOverrideController = New<OverrideController>(controller);
    m_AnimationClipOverrides = New<AnimationClipOverrides>(m_AnimatorOverrideController);
    m_OwnController = m_Animator->controller();
    m_Animator->set_controller(m_AnimatorOverrideController);
}

Routine PartClips::LoadAnimRoutine(int run, std::vector<std::string> actions) {
    m_AnimationClipOverrides->ReadFrom(m_AnimatorOverrideController);
    // Actions beyond the number of placeholders are dropped: with 3 placeholders and 5 actions,
    // the last two are ignored.
    actions.resize(std::min<size_t>(actions.size(), m_AnimationClipOverrides->Count()));
    // Motion numbers are given out anew in each run, so the old links to effects would no longer
    // fit.
    m_Part.actionEffects.ForgetMotions();
    int step = 0;
    for (const std::string& action : actions) {
        const std::string clipName = Format("{0}_{1}.anim", m_SklName, action);
        if (!AssetUtility::Contains(clipName)) continue;
        const auto load = AssetLoad<AnimationClip>::Shared(clipName);
        load->Hurry();
        co_await load;
        if (!IsCurrent(run)) co_return;
        const Ref<AnimationClip> clip = load->Error().empty() ? load->Take() : nullptr;
        if (clip) {
            Hold(clipName, clip);
            // Numbers count the clips that loaded, not the actions. If the actions are idle, run
            // and attack and run has no clip, idle becomes motion_1, attack becomes motion_2, and
            // the animator is told 2.
            m_AnimationClipOverrides->Set(MotionName(++step), clip);
        }

        if (!ShowsEffects()) continue;
        const std::string effectName = m_SklName + "_tpose_BoneEffs_" + action + ".prefab";
        co_await LoadActionEffect(run, effectName);
        if (!IsCurrent(run)) co_return;
        // Without a clip, step still names the previous action's motion, which would then get the
        // wrong effect.
        if (clip) m_Part.actionEffects.AssignToMotion(MotionName(step), effectName);
    }
    ApplyClips(step);
}

Routine PartClips::LoadActionEffect(int run, std::string effectName) {
    PartActionEffects& effects = m_Part.actionEffects;
    if (effects.Contains(effectName) || !AssetUtility::Contains(effectName)) co_return;
    const Ref<XAvatar> avatar = m_Part.xAvatar();
    // A pooled copy is used whatever the load type; only the asset system goes on to load a new
    // one.
    if (const Ref<SceneObject> idle = TakeFromPool(GopManager::AvatarEffect, effectName, avatar->transform()))
        co_return effects.OnAnimEffectComplete(idle->transform(), effectName);
    if (avatar->loadType != XAvatar::LoadType::AssetManagement) co_return;

    const auto load = AssetLoad<SceneObject>::Fresh(effectName);
    co_await load;
    if (!IsCurrent(run)) co_return;
    // The quality may have dropped to None during the load. The action effects that arrived before
    // are then cleared as well.
    if (!ShowsEffects())
        effects.ClearAnimBoneEffect();
    else if (const auto copy = load->Error().empty() ? load->Instantiate(avatar->transform()) : nullptr)
        effects.OnAnimEffectComplete(copy->transform(), effectName);
}

void PartClips::Hold(const std::string& name, const Ref<Object>& asset) {
    // An action listed twice, or a further run, takes a second reference under the same name.
    // Giving the earlier one back leaves one for each name.
    if (const Ref<Object> earlier = std::exchange(m_HeldAssets[name], asset)) AssetUtility::DestroyAsset(earlier);
}

void PartClips::ApplyClips(int clipCount) {
    const Ref<Animator> animator = m_Animator;
    m_AnimationClipOverrides->ApplyTo(m_AnimatorOverrideController);
    // Hiding it restarts the animator.
    animator->sceneObject()->SetActive(false);
    animator->sceneObject()->SetActive(true);
    // The restart does not pass through PlayAnim, so the first motion's effect is started here.
    m_Part.actionEffects.PlayAnimEffect(MotionName(1));
    if (animator->isActiveAndEnabled()) animator->SetInteger("step", clipCount);
}

// Uses the animator unchecked, so callers must have passed IsCurrent since their last wait.
void PartClips::BringSkeletonBack(bool withTrails) const {
    const Ref<Transform> skeleton = m_Animator->transform();
    skeleton->set_localPosition(Vector3::zero());
    if (withTrails) ShowTrails(skeleton, true);
}

void PartClips::ClearBoneAnimation() {
    ++m_Run;
    // The animator gets its own controller back before the override controller and its clips are
    // released. If none was installed, it is left alone.
    if (m_Animator && m_AnimatorOverrideController) m_Animator->set_controller(m_OwnController);
    m_Animator = nullptr;
    m_OwnController = nullptr;
    m_AnimatorOverrideController = nullptr;
    m_AnimationClipOverrides = nullptr;
    // The map is emptied before anything is released, so Hold cannot meet a reference that has
    // already been given back.
    const std::vector<Ref<Object>> held = m_HeldAssets.Values();
    m_HeldAssets.Clear();
    for (const Ref<Object>& asset : held)
        if (asset && AssetManagement::AssetCache::ContainsRawObject(asset)) AssetUtility::DestroyAsset(asset);
}
