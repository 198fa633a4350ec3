/*
 * Builds a masked list with an image nested deep below it, checks that the lookup from the image
 * finds that mask, then reports what repeated lookups allocate.
 */
#include "bench/support/Bench.h"
#include "engine/base/Error.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/RectMask.h"
#include "ui/images/XImage.h"
#include "ui/images/XMaskUtilities.h"

using namespace Engine;

namespace {

constexpr int kLookups = 10'000;
/// Nested panels between the mask and the image, as in a list of items.
constexpr int kDepth = 8;

Ref<Transform> AddRect(const Ref<Transform>& parent) {
    const Ref<Transform> rect = SceneObject::Create()->transform();
    rect->SetParent(parent, false);
    rect->AddRect();
    return rect;
}

} // namespace

BENCH(MaskLookup) {
    {
        const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->transform();
        root->AddRect();
        const Ref<Transform> list = AddRect(root);
        const Ref<RectMask> mask = list->AddComponent<RectMask>();
        Ref<Transform> panel = list;
        // Each pass hangs a new rect under the last, so the image's own rect ends up nine levels
        // below the mask.
        for (int level = 0; level < kDepth; ++level) panel = AddRect(panel);
        const Ref<XGUI::XImage> image = AddRect(panel)->AddComponent<XGUI::XImage>();
        Frame::Step();

        // A lookup that misses could also allocate nothing, so the result is checked before
        // counting.
        if (XGUI::XMaskUtilities::GetRectMaskForClippable(*image, false) != mask) Fail("the lookup missed the mask");
        const auto lookUp = [&] {
            for (int i = 0; i < kLookups; ++i) XGUI::XMaskUtilities::GetRectMaskForClippable(*image, false);
        };
        // The label spells out kLookups and kDepth, so it must change with them.
        Bench::Report("allocations of 10,000 mask lookups through 8 panels", double(Bench::Allocations(lookUp)), "", 0);
    }
    Frame::Shutdown();
}
