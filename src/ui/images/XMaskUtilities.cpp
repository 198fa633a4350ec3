/*
 * Finds the rect mask that should clip a graphic and moves the graphic to it. Follow makes the
 * choice and Assign carries it out, with the caller's weak reference as the memory of the present
 * mask.
 */
#include "ui/images/XMaskUtilities.h"

#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/RectMask.h"

using namespace Engine;

namespace XGUI {

Ref<RectMask> XMaskUtilities::GetRectMaskForClippable(const Graphic& clippable, bool IgnoreAttachingCanvas) {
    for (Ref<Transform> node = clippable.transform();;) {
        // The canvas is checked before the step up, so one on the graphic's own object shields it,
        // while one on the mask's object does not.
        const Ref<Canvas> canvas = IgnoreAttachingCanvas ? nullptr : Canvas::On(*node);
        if (canvas && canvas->overrideSorting()) return nullptr;
        if (!(node = node->parent())) return nullptr;
        if (Ref<RectMask> mask = node->GetComponent<RectMask>(); mask && mask->IsActive()) return mask;
    }
}

void XMaskUtilities::Assign(Graphic& graphic, WeakRef<RectMask>& current, const Ref<RectMask>& wanted) {
    const Ref<RectMask> earlier = current.Lock();
    current = wanted;
    if (wanted) wanted->AddClippable(graphic);
    if (earlier == nullptr || earlier == wanted) return;
    earlier->RemoveClippable(graphic);
    // The earlier mask may have left the graphic culled, and it no longer updates that state.
    graphic.set_isCulled(false);
}

void XMaskUtilities::Follow(Graphic& graphic, WeakRef<RectMask>& current, bool ignoresCanvases) {
    // A graphic that is inactive or not maskable gets no mask, which also takes it out of its
    // present one.
    const bool isClippable = graphic.maskable() && graphic.IsActive();
    Assign(graphic, current, isClippable ? GetRectMaskForClippable(graphic, ignoresCanvases) : nullptr);
}

} // namespace XGUI
