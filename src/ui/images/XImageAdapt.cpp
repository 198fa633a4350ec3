/*
 * When it starts, centres the rect at the layout's size and scales it by how far the canvas
 * differs from the layout along one side, chosen by the screen's shape.
 */
#include "ui/images/XImageAdapt.h"

#include "engine/base/Error.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Graphic.h"
#include "ui/UIAdpat.h"

using namespace Engine;

namespace {

constexpr float kSpecialWidening = 1.125f;

float LargerOverSmaller(float a, float b) {
    // The order of the arguments does not matter and positive sizes give at least 1: 900 and 720
    // give 1.25 either way.
    return std::max(a, b) / std::min(a, b);
}

} // namespace

void XImageAdapt::OnStart() {
    const Ref<Transform> rect = transform();
    // This test comes first because CoveringScale fails for an object that is on no canvas.
    if (!rect->hasRect()) return;
    const float scale = CoveringScale();
    constexpr Vector2 kMiddle = {0.5f, 0.5f};
    rect->SetRect(kMiddle, kMiddle, kMiddle, rect->anchoredPosition(), UIAdpat::kLayoutSize);
    rect->set_localScale({specialScale ? scale * kSpecialWidening : scale, scale, 1});
}

float XImageAdapt::CoveringScale() const {
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    const Ref<Canvas> canvas = graphic ? graphic->canvas() : GetComponentInParent<Canvas>();
    if (!canvas) Fail("the background {} is on no canvas", transform()->path());

    // Pixels become canvas units: 1440 pixels at a scale factor of 2 are 720.
    const Vector2 size = canvas->pixelRect().size() / canvas->scaleFactor();
    const float aspect = float(Screen::width()) / float(Screen::height());
    if (aspect < UIAdpat::kLayoutAspect) return LargerOverSmaller(size.y, UIAdpat::kLayoutSize.y);
    if (aspect > UIAdpat::kLayoutAspect) return LargerOverSmaller(size.x, UIAdpat::kLayoutSize.x);
    return 1;
}
