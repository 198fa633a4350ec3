/*
 * Shows queued messages as a column of items that rise through evenly spaced slots and fade out.
 * ShowAlert queues a message, and checkShow turns the front one into an item, pooled or new,
 * unless the animation lock is set. OnUpdate moves the column and holds the lock while the newest
 * item is still near the entry, which spaces out arrivals. An item returns to the pool at the exit
 * slot or at the end of its fade, whichever comes first. Each new item restarts the timer that
 * ends the updates and calls the close callback.
 */
#include "ui/widgets/XAlert.h"

#include "core/EngineExtension.h"
#include "core/XLogger.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Shadow.h"
#include "ui/images/GradientEffect.h"
#include "ui/images/XImageSequence.h"
#include "ui/text/XMeshText.h"

#include <algorithm>

using namespace Engine;

namespace XGUI {
namespace {

constexpr float kClickThrottleSeconds = 0.2f;
/// More waiting messages than this let the newest item rise to the exit slot.
constexpr size_t kLongBacklog = 3;
// Recycled items are not switched off, only moved here.
const Vector3 kParked(-999, -999, 0);
constexpr const char* kSequenceGroup = "souleffect";

} // namespace

void XAlert::AlertRenderer::SetData(const Ref<SceneObject>& sceneObject) {
    m_SceneObject = sceneObject;
    m_InstanceID = sceneObject->instanceId();
    m_Transform = sceneObject->transform();
    m_canvasGroup = sceneObject->GetComponent<CanvasGroup>();
    m_label = EngineExtension::FindComponent<XMeshText>(m_Transform, "Text");
    m_effectColor = EngineExtension::FindComponent<GradientEffect>(m_Transform, "Text");
    m_outLine = EngineExtension::FindComponent<Outline>(m_Transform, "Text");
    m_shadow = EngineExtension::FindComponent<Shadow>(m_Transform, "Text");
    m_backBoder = EngineExtension::FindComponent<XImage>(m_Transform, "item/backBoder");
    m_icon = EngineExtension::FindComponent<XImage>(m_Transform, "item/icon");
    m_sequence = EngineExtension::FindComponent<XImageSequence>(m_Transform, "item/imageSequence");
}

void XAlert::AlertRenderer::Destroy() {
    if (m_SceneObject) m_SceneObject->Destroy();
    if (m_canvasGroup) TweenShortcuts::KillTweens(*m_canvasGroup);
}

void XAlert::OnCreate() {
    m_IsAnimLock = false;
    posList.clear();
    // With a start y of 0, an offset y of 40 and 4 visible, the slots lie at 0, 40, 80 and 120.
    for (int i = 0; i < m_VisibleNum; ++i) posList.push_back(m_StartPos + m_OffsetPos * float(i));
    // A wrong setup is only logged and the object carries on, since Slot clamps: with 3 slots, an
    // exit position of 5 means slot 2.
    if (m_VisibleNum <= std::max({m_ExitPos, m_StopPos, 1}))
        XLogger::ERROR_Format("XAlert on {0}: VisibleNum {1} must be greater than ExitPos {2}, StopPos {3} and 1",
                              sceneObject()->name(), m_VisibleNum, m_ExitPos, m_StopPos);
    m_ListItems.clear();
    if (const Ref<LuaRuntime> lua = LuaRuntime::Current())
        CodeToImage = lua->globals()->Get<ItemCodeToImage>("ItemCodeToImage");
}

Vector3 XAlert::Slot(int index) const {
    // Without slots the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (posList.empty()) return m_StartPos;
    return posList[size_t(std::clamp(index, 0, int(posList.size()) - 1))];
}

void XAlert::ShowAlert(const std::string& context, bool checkClick, int itemCode, bool sequence) {
    if (checkClick) {
        // Calls within 0.2 seconds of an accepted one are dropped, not queued, and do not lengthen
        // the wait.
        if (!m_IsCanPushMsg) return;
        m_IsCanPushMsg = false;
        StopRoutine(canPushRoutine);
        canPushRoutine = StartRoutine(CanPush());
    }
    if (!m_MsgQueue) m_MsgQueue.emplace();
    m_MsgQueue->push_back({context, itemCode, sequence});
    checkShow();
}

Routine XAlert::CanPush() {
    co_await Seconds(kClickThrottleSeconds);
    m_IsCanPushMsg = true;
}

void XAlert::checkShow() {
    if (!m_MsgQueue || m_MsgQueue->empty() || m_IsAnimLock) return;
    Ref<AlertRenderer> item;
    CreateAlertItem(item);
    if (const Ref<Transform> place = item->transform()) {
        // appendY is the distance the newest item has just moved in this frame; starting ahead by
        // as much keeps the new item in step with the column.
        place->set_localPosition(Slot(0) + Vector3(0, appendY, 0));
        place->set_localScale(Vector3::one());
    }
    if (const Ref<CanvasGroup> group = item->canvasGroup()) {
        group->set_alpha(1);
        // A pooled item that left by the exit slot may still have its old fade pending, whose end
        // would recycle it too early. The kill must come before the new fades are added.
        TweenShortcuts::KillTweens(*group);
        TweenShortcuts::TweenAlpha(*group, 1, m_FadeTime);
        const Ref<XAlert> self = this;
        TweenShortcuts::TweenAlpha(*group, 0, m_FadeOutTime)->SetDelay(m_DelayTime)->OnComplete([self, item] {
            self->Recycle(item);
        });
    }
    RestartClose();
    m_IsAnimLock = true;
    m_IsUpdate = true;
    // Copied, because the pop destroys the front element.
    const AlertData message = m_MsgQueue->front();
    m_MsgQueue->pop_front();
    makeAlert(item, message);
}

void XAlert::RestartClose() {
    StopRoutine(closeRoutine);
    closeRoutine = StartRoutine(DelayClose());
}

Routine XAlert::DelayClose() {
    // Longer than the newest item's life by the fade time: with 0.3, 2 and 0.5 seconds the item is
    // gone after 2.5 and this ends after 2.8.
    co_await Seconds(m_FadeTime + m_DelayTime + m_FadeOutTime);
    m_IsUpdate = false;
    m_OnCloseFunLua();
}

void XAlert::makeAlert(const Ref<AlertRenderer>& render, const AlertData& alertData) {
    if (const Ref<XMeshText> label = render->label()) label->set_text(alertData.content);
    const Ref<XImage> frame = render->BackBoder(), icon = render->Icon();
    const Ref<XImageSequence> animated = render->IconSequence();
    if (alertData.itemCode == 0) {
        if (frame) frame->set_visible(false);
        if (icon) icon->set_visible(false);
        return;
    }
    if (!CodeToImage) return;
    // The names carry no extension: icon "a" becomes "a_tx.png" for a sequence and "a.png" for a
    // still image.
    const ImageName names = CodeToImage(alertData.itemCode);
    if (frame) frame->set_visible(true);
    if (alertData.sequence) {
        if (icon) icon->set_visible(false);
        if (animated) {
            animated->set_visible(true);
            if (!animated->enabled()) animated->set_enabled(true);
            animated->groupName = kSequenceGroup;
            animated->set_spriteAssetName(names.icon + "_tx.png");
        }
    } else {
        if (animated) animated->set_visible(false);
        if (icon) {
            icon->set_visible(true);
            icon->set_spriteAssetName(names.icon + ".png");
        }
    }
    if (frame) frame->set_spriteAssetName(names.backBoder + ".png");
}

void XAlert::CreateAlertItem(Ref<AlertRenderer>& tempRender) {
    // Set first so that the caller gets an object even when the creation below throws. Its parts
    // are then none, which checkShow and makeAlert test for.
    tempRender = New<AlertRenderer>();
    try {
        if (m_RecyclePool && !m_RecyclePool->empty()) {
            tempRender = m_RecyclePool->front();
            m_RecyclePool->pop_front();
            tempRender->SetData(tempRender->sceneObject());
        } else {
            tempRender->SetData(m_Template->Instantiate(m_itemMask));
        }
    } catch (const std::exception& error) {
        XLogger::DEBUG(error.what());
    }
    // Appending keeps the list from oldest to newest, the order MoveItems relies on.
    m_ListItems.push_back(tempRender);
}

void XAlert::Recycle(const Ref<AlertRenderer>& tempRender) {
    const auto found = std::ranges::find(m_ListItems, tempRender);
    // A fade may end after its item has already left by the exit slot. The second call must do
    // nothing, or the item would be in the pool twice.
    if (found == m_ListItems.end()) return;
    if (!m_RecyclePool) m_RecyclePool.emplace();
    m_RecyclePool->push_back(tempRender);
    // The argument is used again after this, so it must not refer to an element of the list; both
    // callers pass a reference of their own.
    m_ListItems.erase(found);
    if (const Ref<Transform> place = tempRender->transform()) place->set_localPosition(kParked);
}

void XAlert::OnUpdate() {
    if (!m_IsUpdate) return;
    // Cleared before each move, because MoveItems only ever sets it.
    m_IsAnimLock = false;
    UpdateSpeed();
    MoveItems();
    if (!m_IsAnimLock) checkShow();
}

void XAlert::UpdateSpeed() {
    const size_t waiting = m_MsgQueue ? m_MsgQueue->size() : 0;
    if (waiting == 0) {
        m_CurSpeed = m_DefaultSpeed;
        return;
    }
    // A negative threshold turns its level off. The levels are tried from the fastest down, so the
    // highest one reached wins.
    const auto atLeast = [waiting](int count) { return count >= 0 && waiting >= size_t(count); };
    const float level = atLeast(m_FastCount)     ? m_FastSpeed
                        : atLeast(m_MediumCount) ? m_MediumSpeed
                        : atLeast(m_SlowCount)   ? m_SlowSpeed
                                                 : m_DefaultSpeed;
    // The speed never drops while messages wait. With thresholds 2, 5 and 10, six waiting give the
    // medium speed, which stays when one is left and falls back to the default at zero.
    m_CurSpeed = std::max(level, m_CurSpeed);
}

void XAlert::MoveItems() {
    appendY = 0;
    const size_t waiting = m_MsgQueue ? m_MsgQueue->size() : 0;
    const float stopY = Slot(waiting > kLongBacklog ? m_ExitPos : m_StopPos).y;
    Ref<AlertRenderer> lastItem;
    // From the newest to the oldest; an item that leaves is taken out of the list on the way.
    for (int index = int(m_ListItems.size()) - 1; index >= 0; --index) {
        // Recycling removes the current index, which leaves the lower ones still to be visited in
        // place.
        if (size_t(index) >= m_ListItems.size()) continue;
        const Ref<AlertRenderer> tempRender = m_ListItems[size_t(index)];
        const Ref<Transform> place = tempRender->transform();
        if (!place) continue;
        const Ref<Transform> newer = lastItem ? lastItem->transform() : nullptr;
        Vector3 position = place->localPosition();
        const float gap = newer ? position.y - newer->localPosition().y : 0;
        // Closes a gap that has grown too wide: with this item at 100, the newer at 40 and a space
        // of 50, the newer one is lifted to 50. The gap keeps its old value of 60, so this item
        // then holds still for the frame.
        if (newer && gap > m_Space) newer->set_localPosition(Vector3(0, position.y - m_Space, 0));

        // The size is read afresh, so when the newest item has just been recycled, the next older
        // one takes over its role in the same pass.
        if (size_t(index) == m_ListItems.size() - 1) {
            if (position.y <= Slot(1).y) m_IsAnimLock = true;
            if (position.y <= stopY) {
                // Only the newest item advances by itself. Its step, 4 at speed 200 and a frame of
                // 0.02 seconds, is what older items are pushed by, so they rest when it rests.
                appendY = m_CurSpeed * Time::deltaTime();
                position.y += appendY;
            }
        } else if (appendY > 0 && gap <= m_Space) {
            // The item's own height is compared here, not the gap.
            if (position.y + appendY > m_Space && newer)
                position = newer->localPosition() + Vector3(0, m_Space, 0);
            else
                position.y += appendY;
        }
        place->set_localPosition(position);

        if (position.y >= Slot(m_ExitPos).y) {
            Recycle(tempRender);
            // The recycled item is now at the parked position, so the next older one must not
            // measure its gap against it.
            lastItem = nullptr;
        } else {
            lastItem = tempRender;
        }
    }
}

// Drops what waits and stops the timers, so the close callback is not called. Items already shown
// stay, and their fades still recycle them.
void XAlert::StopAnim() {
    m_IsUpdate = false;
    StopRoutine(closeRoutine);
    StopRoutine(canPushRoutine);
    // The stopped routine would have set this; otherwise calls with checkClick would be dropped
    // for good.
    m_IsCanPushMsg = true;
    if (m_MsgQueue) m_MsgQueue->clear();
    m_IsAnimLock = false;
}

// Each fade's callback holds this object and its item, and would call Recycle after the
// destruction. The pool is covered too, since an item that left by the exit slot may still have a
// fade pending.
void XAlert::KillItemFades() {
    const auto kill = [](const Ref<AlertRenderer>& item) {
        if (const Ref<CanvasGroup> group = item->canvasGroup()) TweenShortcuts::KillTweens(*group);
    };
    for (const Ref<AlertRenderer>& item : std::vector(m_ListItems)) kill(item);
    if (m_RecyclePool)
        for (const Ref<AlertRenderer>& item : std::vector(m_RecyclePool->begin(), m_RecyclePool->end())) kill(item);
}

void XAlert::OnDestroy() {
    StopAnim();
    // Has to come before the lists are emptied, as the fades are found through them.
    KillItemFades();
    m_ListItems.clear();
    m_RecyclePool.reset();
    XView::OnDestroy();
    CodeToImage = nullptr;
    m_OnCloseFunLua.Clear();
}

} // namespace XGUI
