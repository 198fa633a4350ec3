/*
 * Queues messages and shows them one at a time. ShowAlert appends a message and calls checkShow,
 * which returns while m_IsAnimLock is set and otherwise prepares an item, starts its tweens, sets
 * the lock and takes the front message off the queue. An item goes back through Recycle once its
 * fade-out completes.
 */
#include "ui/widgets/XMagicalAlert.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "ui/text/XMeshText.h"

using namespace Engine;

namespace XGUI {
namespace {

constexpr float kStartScale = 0.5f;
constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.15f;
constexpr float kSettleSeconds = 0.4f;

} // namespace

void XMagicalAlert::ShowAlert(const std::string& context) {
    if (!m_MsgQueue) m_MsgQueue.emplace();
    m_Item = {context};
    m_MsgQueue->push_back(m_Item);
    checkShow();
}

void XMagicalAlert::checkShow() {
    if (!m_MsgQueue || m_MsgQueue->empty() || m_IsAnimLock) return;
    Ref<AlertRenderer> item;
    CreateAlertItem(item);
    const Ref<Transform> place = item->transform();
    if (place) {
        place->set_localPosition(Slot(0));
        place->set_localScale(Vector3::one() * kStartScale);
    }
    if (const Ref<CanvasGroup> group = item->canvasGroup()) {
        group->set_alpha(1);
        // Fades left on the group would compete with the new ones.
        TweenShortcuts::KillTweens(*group);
        TweenShortcuts::TweenAlpha(*group, 1, m_FadeTime);
        const Ref<XMagicalAlert> self = this;
        TweenShortcuts::TweenAlpha(*group, 0, m_FadeTime)->SetDelay(m_DelayTime)->OnComplete([self, item] {
            self->Recycle(item);
        });
    }
    // The two steps run in turn: from 0.5 up to 1.3 in 0.15 s, then down to 1 in 0.4 s, 0.55 s in
    // all.
    if (place)
        sequence2 = Tweens::Sequence()
                        ->Append(*TweenShortcuts::TweenScale(*place, kPopScale, kPopSeconds))
                        ->Append(*TweenShortcuts::TweenScale(*place, 1, kSettleSeconds));
    RestartClose();
    m_IsAnimLock = true;
    m_IsUpdate = true;
    // Copied, because pop_front destroys the queued element.
    const XMagicalAlertItem message = m_MsgQueue->front();
    m_MsgQueue->pop_front();
    if (const Ref<XMeshText> label = item->label()) label->set_text(message.context);
}

void XMagicalAlert::OnDestroy() {
    XAlert::OnDestroy();
    if (sequence2) sequence2->Kill();
}

} // namespace XGUI
