/*
 * Keeps a map from part type to animator for one model and passes each animation call to the
 * animators that the tag selects. Parts enter the map when they complete and leave it when they
 * are uninstalled, so a parameter set before a part has loaded does not reach it. The calls that
 * set parameters end by refreshing the playback speed, which depends on the body animator's "move"
 * value. Colours and controller names go to the model instead, which Attach must have supplied.
 */
#include "ui/stage/StageAnimators.h"

#include "avatar/world/EntityAvatarPartStatic.h"
#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarPart.h"
#include "core/XUtility.h"
#include "engine/scene/Transform.h"
#include "ui/stage/XGUIAvatar.h"

using namespace Engine;
using BigWorld::EntityAvatarPartStatic;
using BigWorld::XAvatarPart;

namespace XGUI {

int StageAnimators::MoveHash() {
    static const int hash = Animator::Hash("move");
    return hash;
}

std::optional<int> StageAnimators::TagBits(int partType) {
    // A type missing from the map gives nullopt, which differs from a stored 0: OnPartComplete
    // registers the animator of a type with 0, but ForEach passes it over.
    const int* bits = BigWorld::XAvatar::typeToTag()->Find(partType);
    return bits ? std::optional<int>(*bits) : std::nullopt;
}

bool StageAnimators::Anim_ValidAmiator(const Ref<Animator>& animator) {
    // ForEach skips an animator that fails this test, and the value meant for it is not kept for
    // later.
    return animator && animator->isActiveAndEnabled() && animator->controller() && animator->isInitialized();
}

void StageAnimators::Attach(const Ref<BigWorld::XAvatar>& model, const Ref<Transform>& queueHolder) {
    m_XAvatar = model;
    m_QueueHolder = queueHolder;
}

void StageAnimators::Anim_InitPartAnimator(const Ref<XAvatarPart>& part) {
    const Ref<Animator> animator = part->transform()->GetComponent<Animator>();
    if (!animator) return;
    animator->cullingMode = Animator::CullingMode::AlwaysAnimate;
    animator->set_enabled(true);
    // Until the first animator is registered there is no map, and ForEach does nothing.
    if (!m_MainAvatarAnimators) m_MainAvatarAnimators = New<AnimatorMap>();
    (*m_MainAvatarAnimators)[part->partType()] = animator;
}

void StageAnimators::OnPartComplete(const Ref<XAvatarPart>& part) {
    if (part->transform() && TagBits(part->partType())) {
        // Registered first, so that the stand call can reach the new animator. Tag 1 selects types
        // whose bits are exactly 1; a type with bits 2 is registered but gets no "move" value
        // here.
        Anim_InitPartAnimator(part);
        Anim_PlayStand(1);
    }
    // Separate from the tag test, so a flagged part without tag bits is pinned too.
    if (part->isStaticUI && part->transform())
        part->transform()->GetOrAddComponent<EntityAvatarPartStatic>()->SetStatic(true);
}

void StageAnimators::OnPartUninstall(const Ref<XAvatarPart>& part) {
    if (const Ref<Transform> model = part->transform())
        if (const Ref<EntityAvatarPartStatic> pin = model->GetComponent<EntityAvatarPartStatic>())
            pin->DestroyImmediate();
    // Taken out before the stand call, which would otherwise still reach the leaving model's
    // animator.
    if (m_MainAvatarAnimators) m_MainAvatarAnimators->Remove(part->partType());
    Anim_PlayStand(1);
}

void StageAnimators::ClearModel() {
    if (!m_XAvatar) return;
    for (const Ref<XAvatarPart>& part : m_XAvatar->Parts()) {
        if (!part->isStaticUI || !part->transform()) continue;
        // A part flagged after it loaded, or still loading its skins, has no pin.
        if (const Ref<EntityAvatarPartStatic> pin = part->transform()->GetComponent<EntityAvatarPartStatic>()) {
            pin->SetStatic(false);
            pin->DestroyImmediate();
        }
    }
    // Clearing comes last, because the loop needs the parts' models to find their pins.
    m_XAvatar->Clear();
}

void StageAnimators::ApplyUIBone(const Ref<BigWorld::XAvatar>& model, const Ref<Transform>& pivot,
                                 const std::string& bone, const std::string& specialBone, bool keepScaleOne) {
    if (bone.empty() || !pivot) return;
    // Without a body or a matching bone these starting values go to the pivot, so the pose of an
    // earlier body does not linger.
    Vector3 position, angles, scale = Vector3::one();
    if (const Ref<XAvatarPart> body = model ? model->GetPart(0) : nullptr) {
        Ref<Transform> found = specialBone.empty() ? nullptr : body->GetBone(specialBone);
        if (!found) found = body->GetBone(bone);
        if (found) {
            position = found->localPosition();
            angles = found->localEulerAngles();
            scale = found->localScale();
        }
    }
    pivot->set_localPosition(position);
    pivot->set_localEulerAngles(angles);
    // Only the bone's scale is dropped by `keepScaleOne`; its position and angles still apply.
    pivot->set_localScale(keepScaleOne ? Vector3::one() : scale);
}

void StageAnimators::SetMulityColors(const Ref<BigWorld::XAvatar>& model, const uint32_t (&numbers)[3], Color& first,
                                     Color& second, Color& third) {
    // The caller's colours are written even without a model; only handing them on needs one.
    XUtility::UintToColor(numbers[0], first);
    XUtility::UintToColor(numbers[1], second);
    XUtility::UintToColor(numbers[2], third);
    if (model) model->effects.Material_SetMulityColors(first, second, third);
}

void StageAnimators::SetHairColor(const Ref<BigWorld::XAvatar>& model, uint32_t number, Color& color) {
    XUtility::UintToColor(number, color);
    if (model) model->effects.Material_SetHairColor(color);
}

void StageAnimators::SetMulityColors(uint32_t colorNum1, uint32_t colorNum2, uint32_t colorNum3) {
    SetMulityColors(m_XAvatar, {colorNum1, colorNum2, colorNum3}, color1, color2, color3);
}

void StageAnimators::SetHairColor(uint32_t colorNum) {
    // The hair colour is kept in color1, which also holds the first of the three colours, so the
    // later of the two calls decides what it contains.
    SetHairColor(m_XAvatar, colorNum, color1);
}

void StageAnimators::SetSaturation(int saturation) {
    if (m_XAvatar) m_XAvatar->effects.Material_SetSaturation(saturation, -1);
}

void StageAnimators::PlayAnim(int /*animNum*/, int /*partType*/) {}

void StageAnimators::Anim_SetInteger(int id, int value, int tag) {
    if (!m_XAvatar) return;
    ForEach(tag, [&](Animator& animator) { animator.SetInteger(id, value); });
    // `id` may be the "move" hash, so the speed has to be worked out again after the value is set.
    Anim_RefreshRunAnimSpeed();
}

void StageAnimators::Anim_SetTrigger(int id, int tag) {
    if (!m_XAvatar) return;
    ForEach(tag, [&](Animator& animator) { animator.SetTrigger(id); });
    Anim_RefreshRunAnimSpeed();
}

void StageAnimators::Anim_SetBool(int id, bool value, int tag) {
    if (!m_XAvatar) return;
    ForEach(tag, [&](Animator& animator) { animator.SetBool(id, value); });
    Anim_RefreshRunAnimSpeed();
}

void StageAnimators::Anim_SetFloat(int id, float value, int tag) {
    if (!m_XAvatar) return;
    ForEach(tag, [&](Animator& animator) { animator.SetFloat(id, value); });
    Anim_RefreshRunAnimSpeed();
}

void StageAnimators::Anim_SetTriggerInteger(int trigger, int integer, int integerValue, int tag) {
    if (!m_XAvatar) return;
    ForEach(tag, [&](Animator& animator) {
        animator.SetTrigger(trigger);
        animator.SetInteger(integer, integerValue);
    });
    Anim_RefreshRunAnimSpeed();
}

void StageAnimators::Anim_PlayQueue(const std::string& str, int tag) {
    if (!m_XAvatar) return;
    const Ref<XGUIAvatarAnimationQueue> queue =
        m_QueueHolder ? m_QueueHolder->GetComponent<XGUIAvatarAnimationQueue>() : nullptr;
    // XGUIAvatar adds this component when the body completes; a string sent to its stage before
    // then is dropped.
    if (queue) {
        ForEach(tag, [&](Animator& animator) {
            // The queue reads its target from this field, so it is set before PlayAnimation runs.
            queue->animation = Ref<Animator>(&animator);
            queue->PlayAnimation(str);
        });
    }
    Anim_RefreshRunAnimSpeed();
}

// Does not refresh the run speed, since Anim_RefreshRunAnimSpeed calls this method and the two
// would recurse. A later parameter call can therefore replace a speed set here.
void StageAnimators::Anim_SetSpeed(float speed, int tag) {
    if (!m_XAvatar) return;
    ForEach(tag, [&](Animator& animator) { animator.speed = speed; });
}

void StageAnimators::Anim_SetUpdateMode(Animator::UpdateMode mode, int tag) {
    ForEach(tag, [&](Animator& animator) { animator.updateMode = mode; });
}

void StageAnimators::Anim_PlayAnim(const std::string& name, int tag) {
    if (!m_XAvatar || name.empty()) return;
    ForEach(tag, [&](Animator& animator) { animator.Play(name); });
}

void StageAnimators::Anim_PlayStand(int tag) {
    // "move" is 0 for standing, 1 for Anim_PlayRun and 2 for Anim_PlayRunAdd; the speed refresh
    // treats a value other than 0 as running.
    Anim_SetInteger(MoveHash(), 0, tag);
}

void StageAnimators::Anim_PlayRun(int tag) {
    // Stored before the set call, because the refresh at the end of that call applies the speed to
    // m_RunTag.
    m_RunTag = tag;
    Anim_SetInteger(MoveHash(), 1, tag);
}

void StageAnimators::Anim_PlayRunAdd(int tag) {
    m_RunTag = tag;
    Anim_SetInteger(MoveHash(), 2, tag);
}

void StageAnimators::Anim_StandRunBlendIndex(int stand, int run) {
    m_StandBlendTreeIdx = float(stand);
    m_RunBlendTreeIdx = float(run);
    Anim_PlayStand(1);
}

void StageAnimators::Anim_SetAnimationController(const std::string& assetName, int partType) {
    const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr;
    if (part) part->set_animationAssetName(assetName);
}

void StageAnimators::Anim_SetAnimationControllerEx(const std::string& exName, int partType) {
    const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr;
    if (part) part->set_animationExName(exName);
}

std::optional<std::string> StageAnimators::Anim_GetAnimationController(int partType) const {
    const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr;
    return part ? part->animationAssetName() : std::nullopt;
}

Ref<Animator> StageAnimators::Anim_GetAnimator(int partType, bool /*isMainAvatar*/) const {
    // A null result means that the part has not registered an animator, either because it has not
    // completed or because its type has no tag.
    if (!m_MainAvatarAnimators) return nullptr;
    const Ref<Animator>* animator = m_MainAvatarAnimators->Find(partType);
    return animator ? *animator : nullptr;
}

void StageAnimators::set_runAnimationSpeed(float speed) {
    if (speed == m_RunAnimationSpeed) return;
    m_RunAnimationSpeed = speed;
    Anim_RefreshRunAnimSpeed();
}

void StageAnimators::Anim_RefreshRunAnimSpeed() {
    const Ref<Animator> body = Anim_GetAnimator(BigWorld::XAvatar::bodyType, true);
    if (!Anim_ValidAmiator(body)) return;
    // The body decides for the animators of the last run tag. With a run speed of 1.5 and "move"
    // at 1 or 2 they play at 1.5; once the body's "move" is 0 they go back to 1. A mount that ran
    // under tag 3 thus slows down with the body, even when the stand call used tag 1.
    Anim_SetSpeed(body->GetInteger(MoveHash()) != 0 ? m_RunAnimationSpeed : 1, m_RunTag);
}

} // namespace XGUI
