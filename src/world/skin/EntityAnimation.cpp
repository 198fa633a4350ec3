/*
 * Keeps one animator for each part type and passes parameters, triggers and speeds to those whose
 * tags fit the request. Gaits are values of the "move" integer, and the last integer set is
 * remembered so that repeated requests cost little. Parts enter through Anim_InitPartAnimator and
 * leave through Anim_UnInitPartAnimator; both forget that integer and play stand or run again, so
 * that the animators agree. Clip events are entered on the clip and with an agent on the model,
 * and Anim_CallAnimationClipEvent raises them for the listeners.
 */
#include "world/skin/EntityAnimation.h"

#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarAnimationMessageAgent.h"
#include "avatar/world/XAvatarPart.h"
#include "engine/animation/OverrideController.h"
#include "engine/scene/Frame.h"
#include "world/GMEntity.h"
#include "world/GuardedCall.h"
#include "world/movement/EntityMover.h"
#include "world/skin/EntityParts.h"
#include "world/skin/EntitySkin.h"
#include "world/skin/EntitySkinQuality.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr int kBodyTag = 1;
constexpr int kNoAnimatorInteger = 99;

const int s_move_hash = Animator::Hash("move");
const int s_state_hash = Animator::Hash("stateInt");
const int s_stand_hash = Animator::Hash("standTrigger");
/// The tags of the last run request of any entity.
int s_run_tag = kBodyTag;

// The run tags and the listeners are static and belong to no entity, so no entity's release would
// clear them.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    s_run_tag = kBodyTag;
    EntityAnimation::onAnimationClipEvent.Clear();
});

// None when there is no table or the type is not in it. Such a part is never addressed, not even
// with a tag of -1.
std::optional<int> TagOf(int partType) {
    const Ref<XAvatar::TagMap> tags = XAvatar::typeToTag();
    const int* tag = tags ? tags->Find(partType) : nullptr;
    return tag ? std::optional(*tag) : std::nullopt;
}

bool IsUsable(const Ref<Animator>& animator) {
    return animator && animator->isActiveAndEnabled() && animator->isInitialized();
}

// None as well when the animator's controller is not an override controller.
Ref<AnimationClip> OverrideClip(const Animator& animator, const std::string& name) {
    const auto controller = animator.controller().As<OverrideController>();
    return controller && !name.empty() ? controller->GetOverride(name) : nullptr;
}

Animator::CullingMode CullingModeFor(bool posed) {
    return posed ? Animator::CullingMode::AlwaysAnimate : Animator::CullingMode::SkipPoseWhenUnseen;
}

} // namespace

Event<void(int, int, const std::string&)> EntityAnimation::onAnimationClipEvent;

/// Without a snapshot, since movement comes here every frame: `visit` must not call scripts. Says whether every
/// animator that is on was visited.
template <class Visit> bool EntityAnimation::ForEachAddressed(int tag, Visit visit) const {
    bool isEveryAnimatorVisited = true;
    for (const auto& [partType, animator] : m_Animators) {
        const std::optional<int> own = TagOf(partType);
        // All of the part's bits must lie in the mask: a part with 2 is addressed by 3, but a part
        // with 3 is not addressed by 1, since bit 2 is left over. With -1 nothing can be left
        // over.
        if (own && (*own & ~tag) == 0 && IsUsable(animator))
            visit(*animator);
        else if (animator && animator->isActiveAndEnabled())
            isEveryAnimatorVisited = false;
    }
    return isEveryAnimatorVisited;
}

// The copied references keep a caller's loop valid even if calls on an animator lead to a change
// of m_Animators.
std::vector<Ref<Animator>> EntityAnimation::Addressed(int tag) const {
    std::vector<Ref<Animator>> animators;
    ForEachAddressed(tag, [&](Animator& animator) { animators.emplace_back(&animator); });
    return animators;
}

bool EntityAnimation::LacksClip(const Animator& animator, const std::string& overrideClipName) {
    return !overrideClipName.empty() && !OverrideClip(animator, overrideClipName);
}

void EntityAnimation::Anim_InitPartAnimator(const XAvatarPart& part) {
    if (!TagOf(part.partType())) return;
    Anim_SetupAnimator(part);
    Anim_UpdateAnimState();
}

void EntityAnimation::Anim_SetupAnimator(const XAvatarPart& part) {
    const Ref<Animator> animator = part.transform() ? part.transform()->GetComponent<Animator>() : nullptr;
    if (!animator) return;
    animator->cullingMode = CullingModeFor(m_Entity.IsVisible());
    animator->set_enabled(true);

    m_HasHadAnimators = true;
    // The new animator has not been given the remembered integer. Without the reset, the request
    // that follows could be taken for a repetition and leave it out.
    m_LastInteger.reset();
    // A part loaded again takes over the entry of its type, so there is one entry for each type
    // and it keeps its place in the order.
    const auto earlier = std::ranges::find(m_Animators, part.partType(), &PartAnimator::partType);
    if (earlier != m_Animators.end())
        earlier->animator = animator;
    else
        m_Animators.push_back({part.partType(), animator});
    m_Entity.skinQuality().Skin_UpdateAnimatorQuality();
}

void EntityAnimation::Anim_UnInitPartAnimator(const XAvatarPart& part) {
    std::erase_if(m_Animators, [&](const PartAnimator& entry) { return entry.partType == part.partType(); });
    m_LastInteger.reset();
    Anim_UpdateAnimState();
}

void EntityAnimation::Anim_UpdateAnimState() {
    if (m_Entity.mover().moveing())
        Anim_PlayRun();
    else
        Anim_PlayStand();
}

void EntityAnimation::Anim_Release() {
    // Stand has to be played before the list is cleared, as afterwards there is no animator left
    // to address.
    m_StandBlendTreeIdx = 0;
    m_RunBlendTreeIdx = 0;
    Anim_PlayStand();
    m_Animators.clear();
    m_LastInteger.reset();
}

void EntityAnimation::SetPosed(bool posed) {
    for (const PartAnimator& entry : m_Animators) entry.animator->cullingMode = CullingModeFor(posed);
}

void EntityAnimation::Anim_PlayStand(int tag) {
    Anim_SetInteger(s_move_hash, 0, tag);
}

void EntityAnimation::PlayGait(int gait, int tag) {
    s_run_tag = tag;
    Anim_SetInteger(s_move_hash, gait, tag);
}

// Sets "move" to 1 just as a run does; the trigger and "stateInt" are what set a walk apart. Since
// only one integer is remembered, the two set here displace each other, and a repeated walk sets
// both again.
void EntityAnimation::Anim_PlayWalk(int tag) {
    Anim_SetTrigger(s_stand_hash, tag);
    Anim_SetInteger(s_state_hash, 1, tag);
    Anim_PlayRun(tag);
}

void EntityAnimation::Anim_StandRunBlendIndex(int stand, int run) {
    m_StandBlendTreeIdx = float(stand);
    m_RunBlendTreeIdx = float(run);
    Anim_UpdateAnimState();
}

void EntityAnimation::set_runAnimationSpeed(float speed) {
    // The exchange stores the new speed and yields the old one, so an unchanged speed ends here.
    if (std::exchange(m_RunAnimationSpeed, speed) == speed) return;
    const Ref<Animator> body = Anim_GetAnimator(XAvatar::bodyType);
    // The body's "move" decides for all animators addressed: with a speed of 1.5 they get 1.5 when
    // it is 1, and 1 when it is 0.
    if (IsUsable(body)) Anim_SetSpeed(body->GetInteger(s_move_hash) != 0 ? speed : 1, s_run_tag);
}

void EntityAnimation::Anim_SetInteger(int id, int value, int tag) {
    const std::optional<SetInteger>& last = m_LastInteger;
    // The tag need not be compared, because an integer is remembered only if no animator that is
    // on was missed.
    if (last && last->id == id && last->value == value && last->changes == StateMachine::changes()) return;
    // Only when every animator that is on was given the value does the next request of it address no other.
    const bool isEveryAnimatorSet = ForEachAddressed(tag, [&](Animator& animator) { animator.SetInteger(id, value); });
    m_LastInteger.reset();
    // The count is read after the visit, so changes counted during the visit itself do not spoil
    // the next comparison.
    if (isEveryAnimatorSet) m_LastInteger = {id, value, StateMachine::changes()};
}

void EntityAnimation::Anim_SetBool(int id, bool value, int tag) {
    ForEachAddressed(tag, [&](Animator& animator) { animator.SetBool(id, value); });
}

void EntityAnimation::Anim_SetFloat(int id, float value, int tag) {
    ForEachAddressed(tag, [&](Animator& animator) { animator.SetFloat(id, value); });
}

void EntityAnimation::Anim_SetTrigger(int id, int tag) {
    ForEachAddressed(tag, [&](Animator& animator) { animator.SetTrigger(id); });
}

// A parameter that really holds 99 cannot be told from the case without an animator.
int EntityAnimation::Anim_GetInteger(int id, int tag) const {
    std::optional<int> first;
    ForEachAddressed(tag, [&](Animator& animator) {
        if (!first) first = animator.GetInteger(id);
    });
    return first.value_or(kNoAnimatorInteger);
}

void EntityAnimation::Anim_SetTriggerInteger(int trigger, int integer, int integerValue, int tag,
                                             const std::string& checkClipExist) {
    for (const Ref<Animator>& animator : Addressed(tag)) {
        // Ends the whole call, but animators earlier in the order have already been given the
        // trigger and the integer and keep them.
        if (LacksClip(*animator, checkClipExist)) return;
        animator->SetTrigger(trigger);
        animator->SetInteger(integer, integerValue);
    }
}

void EntityAnimation::Anim_SetSpeed(float speed, int tag) {
    ForEachAddressed(tag, [&](Animator& animator) { animator.speed = speed; });
}

void EntityAnimation::Anim_PlayAnim(const std::string& name, int tag) {
    if (name.empty()) return;
    for (const Ref<Animator>& animator : Addressed(tag)) animator->Play(name);
}

void EntityAnimation::Anim_SetUpdateMode(Animator::UpdateMode mode, int tag) {
    ForEachAddressed(tag, [&](Animator& animator) { animator.updateMode = mode; });
}

Ref<Animator> EntityAnimation::Anim_GetAnimator(int partType, bool) const {
    const auto found = std::ranges::find(m_Animators, partType, &PartAnimator::partType);
    return found == m_Animators.end() ? nullptr : found->animator;
}

Ref<AnimationClip> EntityAnimation::Anim_GetAnimationClip(int partType, const std::string& overrideClipName) const {
    const Ref<Animator> animator = Anim_GetAnimator(partType);
    return animator ? OverrideClip(*animator, overrideClipName) : nullptr;
}

bool EntityAnimation::Anim_IsAnimationClipExist(int partType, const std::string& overrideClipName) const {
    return bool(Anim_GetAnimationClip(partType, overrideClipName));
}

// The name goes to the part and not to the animator kept here. Nothing is stored for a part that
// is not there, so a call before it exists has no effect.
void EntityAnimation::Anim_SetAnimationController(const Name& assetName, int partType) {
    if (const Ref<XAvatarPart> part = m_Entity.skin().Part(partType)) part->set_animationAssetName(assetName);
}

void EntityAnimation::Anim_SetAnimationControllerEx(const Name& exName, int partType) {
    if (const Ref<XAvatarPart> part = m_Entity.skin().Part(partType)) part->set_animationExName(exName);
}

// None can mean that there is no such part or that the part has no name set.
EntityAnimation::Name EntityAnimation::Anim_GetAnimationController(int partType) const {
    const Ref<XAvatarPart> part = m_Entity.skin().Part(partType);
    return part ? part->animationAssetName() : std::nullopt;
}

bool EntityAnimation::Anim_AddAnimationClipEvent(int partType, const std::string& overrideClipName, float eventTimePct,
                                                 const std::string& eventFunctionName, const std::string&) {
    const Ref<Transform> model = m_Entity.parts().Model(partType);
    const Ref<AnimationClip> clip = Anim_GetAnimationClip(partType, overrideClipName);
    // Model and clip are both found before either is changed, so false means that no event was
    // added.
    if (!model || !clip) return false;
    // The fraction becomes seconds: 0.25 of a clip of 2 seconds is 0.5. The clip's name travels as
    // the event's argument and is also the key under which the agent files its entry.
    clip->AddEvent(clip->length() * eventTimePct, eventFunctionName, overrideClipName);
    // The agent's entry begins with the entity and the part, as in 12_1 for part 1 of entity 12,
    // which the shared clip itself cannot tell.
    model->GetOrAddComponent<XAvatarAnimationMessageAgent>()->AddEvent(
        overrideClipName, Format("{0}_{1}_{2}", m_Entity.entityId(), partType, ""));
    return true;
}

// Removes every event of the clip, for its other users too. The agent's entries stay until
// Anim_RemoveMessageAgentEvent or Anim_ClearMessageAgentEvent is called.
void EntityAnimation::Anim_ClearAnimationClipEvent(int partType, const std::string& overrideClipName) {
    if (const Ref<AnimationClip> clip = Anim_GetAnimationClip(partType, overrideClipName)) clip->ClearEvents();
}

// Only looks for the agent; Anim_AddAnimationClipEvent is what creates it.
Ref<XAvatarAnimationMessageAgent> EntityAnimation::Anim_GetMessageAgent(int partType) const {
    const Ref<Transform> model = m_Entity.parts().Model(partType);
    return model ? model->GetComponent<XAvatarAnimationMessageAgent>() : nullptr;
}

void EntityAnimation::Anim_RemoveMessageAgentEvent(int partType, const std::string& overrideClipName) {
    if (const auto agent = Anim_GetMessageAgent(partType)) agent->RemoveEvent(overrideClipName);
}

void EntityAnimation::Anim_ClearMessageAgentEvent(int partType) {
    if (const auto agent = Anim_GetMessageAgent(partType)) agent->ClearEvent();
}

// The event is shared by all entities, so it carries the entity and the part for listeners to tell
// them apart.
void EntityAnimation::Anim_CallAnimationClipEvent(int partType, const std::string& arg) {
    RaiseGuarded(onAnimationClipEvent, m_Entity.entityId(), partType, arg);
}

} // namespace BigWorld
