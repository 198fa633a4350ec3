/*
 * Queues coloured messages and starts them one by one: ShowAlert appends, and checkShow gives the
 * front message an item unless the animation lock is set. Two sequences then run side by side, a
 * fade on the item's canvas group and a bounce on its transform. The end of the bounce, not of the
 * fade, recycles the item.
 */
#include "ui/widgets/XSideAlert.h"

#include "core/XLogger.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "ui/text/XMeshText.h"

using namespace Engine;

namespace XGUI {
namespace {

constexpr float kFadeInSeconds = 0.2f;
constexpr float kHoldSeconds = 0.6f;
constexpr float kFadeOutSeconds = 0.5f;

} // namespace

void XSideAlert::ShowAlert(const std::string& context, Color topColor, Color bottomColor, Color /*outLineColor*/,
                           Color /*shadowColor*/) {
    if (!m_MsgQueue) m_MsgQueue.emplace();
    m_Item = {context, topColor, bottomColor};
    m_MsgQueue->push_back(m_Item);
    checkShow();
}

void XSideAlert::checkShow() {
    if (!m_MsgQueue || m_MsgQueue->empty() || m_IsAnimLock) return;
    Ref<AlertRenderer> item;
    CreateAlertItem(item);
    const Ref<Transform> place = item->transform();
    const Ref<CanvasGroup> group = item->canvasGroup();
    if (place) {
        // Tweens still aimed at this transform would overwrite the place and scale set next.
        TweenShortcuts::KillTweens(*place);
        place->set_localPosition(Slot(0));
        place->set_localScale(Vector3::one());
    }
    if (group) {
        TweenShortcuts::KillTweens(*group);
        group->set_alpha(0);
        sequence = Tweens::Sequence()
                       ->Append(*TweenShortcuts::TweenAlpha(*group, 1, kFadeInSeconds))
                       ->AppendInterval(kHoldSeconds)
                       ->Append(*TweenShortcuts::TweenAlpha(*group, 0, kFadeOutSeconds));
    }
    if (place) {
        sequence2 = Tweens::Sequence();
        // The shortest of the three counts wins, so arrays of unequal length are not read past
        // their end: four scales with two times give two steps and an error in the log.
        const size_t steps = std::min({tweenScaleArray.size(), tweenTimeArray.size(), size_t(kBounceSteps)});
        if (steps < kBounceSteps)
            XLogger::ERROR_Format("XSideAlert on {0}: the bounce needs four scales and four times",
                                  sceneObject()->name());
        for (size_t k = 0; k < steps; ++k)
            sequence2->Append(*TweenShortcuts::TweenScale(*place, tweenScaleArray[k], tweenTimeArray[k]));
        const Ref<XSideAlert> self = this;
        // With the default times the bounce takes 0.1 + 0.3 + 0.22 + 0.6 = 1.22 seconds and the
        // fade 1.3, so the item is recycled just before its fade out would end.
        sequence2->OnComplete([self, item] { self->Recycle(item); });
    }
    RestartClose();
    // While this is set, checkShow returns at its first test, and further messages wait in the
    // queue.
    m_IsAnimLock = true;
    m_IsUpdate = true;
    // Copied, because pop_front destroys the element.
    const XSideAlertItem message = m_MsgQueue->front();
    m_MsgQueue->pop_front();
    if (const Ref<XMeshText> label = item->label()) {
        label->set_text(message.context);
        label->set_enableVertexGradient(false);
        label->set_enableVertexGradient(true);
        label->SetGradientColor(message.topColor, message.bottomColor);
    }
}

void XSideAlert::Recycle(const Ref<AlertRenderer>& tempRender) {
    if (const Ref<Transform> place = tempRender->transform()) TweenShortcuts::KillTweens(*place);
    if (const Ref<CanvasGroup> group = tempRender->canvasGroup()) TweenShortcuts::KillTweens(*group);
    XAlert::Recycle(tempRender);
}

void XSideAlert::OnDestroy() {
    XAlert::OnDestroy();
    // Either may be null, as each is made only for an item with the part that it animates.
    if (sequence) sequence->Kill();
    if (sequence2) sequence2->Kill();
}

} // namespace XGUI
