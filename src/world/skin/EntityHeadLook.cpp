/*
 * Builds a head look controller on the model of a loaded body, aims it at the local player and
 * switches it off again when cleared. The component stays on the model, so a model that already
 * has one is not set up again. Releasing also withdraws the wish, and later bodies get no
 * controller until it is set once more.
 */
#include "world/skin/EntityHeadLook.h"

#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarHeadLook.h"
#include "avatar/world/XAvatarPart.h"
#include "world/GMEntityManager.h"
#include "world/skin/EntityParts.h"

using namespace Engine;

namespace BigWorld {
namespace {

/// False when the body lacks the bones.
bool SetUp(XAvatarHeadLook& controller, const XAvatarPart& body) {
    controller.angleRange = -40;
    controller.distanceRange = 10;
    controller.offset = {0, 2, 0};

    const Ref<Transform> neck = body.GetBone("Bip001 Neck");
    const Ref<Transform> head = body.GetBone("Bip001 Head");
    if (!neck || !head) return false;

    const Transform& model = *body.transform();
    // The point to look at by default lies one unit in front of the model, in the model's own
    // space. Its height is then replaced by that of the head: a model at 10 with its head at 11.6
    // gives 1.6.
    controller.defaultPos = model.InverseTransformPoint(model.position() + model.forward());
    controller.defaultPos.y = head->position().y - model.position().y;

    const auto segment = New<BendingSegment>();
    segment->firstTransform = neck;
    segment->lastTransform = head;
    segment->bendingMultiplier = 1;
    segment->maxAngleDifference = 40;
    segment->maxBendingAngle = 80;
    segment->maxVerticalAngle = 30;
    segment->responsiveness = 4;
    controller.segments = {segment};
    return true;
}

// Falls back to the player's own transform while the body or the bone is not there.
Ref<Transform> PlaceToLookAt(const GMEntity& player) {
    const Ref<Transform> bone = player.parts().Utility_GetBoneByPart(XAvatar::bodyType, "talk_ui");
    return bone ? bone : player.transform();
}

} // namespace

void EntityHeadLook::set_isUseHeadLook(bool value) {
    m_IsUseHeadLook = value;
    // Without a controller only the wish is kept, and HeadLook_InitController reads it when the
    // body loads.
    if (m_Controller) m_Controller->set_enabled(value);
}

void EntityHeadLook::HeadLook_InitController(const XAvatarPart& body) {
    if (!m_IsUseHeadLook || !body.transform()) return;
    m_Controller = body.transform()->GetComponent<XAvatarHeadLook>();
    if (!m_Controller) {
        m_Controller = body.transform()->AddComponent<XAvatarHeadLook>();
        if (!SetUp(*m_Controller, body)) return m_Controller->set_enabled(false);
    }
    m_Controller->set_enabled(true);
    // The place is looked up once, here; with no local player the target is left as it was.
    if (const Ref<GMEntity>& player = GMEntityManager::localEntity()) m_Controller->lookTarget = PlaceToLookAt(*player);
}

void EntityHeadLook::HeadLook_Clear() {
    const Ref<XAvatarHeadLook> controller = std::exchange(m_Controller, nullptr);
    if (!controller) return;
    // The controller outlives this call on the model, so it must let go of the player's transform.
    controller->lookTarget = nullptr;
    controller->set_enabled(false);
}

void EntityHeadLook::HeadLook_Release() {
    m_IsUseHeadLook = false;
    HeadLook_Clear();
}

} // namespace BigWorld
