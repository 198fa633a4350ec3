/*
 * Measures how narrow the screen is against the design aspect, remembers the answers, and scales
 * close buttons to undo the shrinking.
 */
#include "ui/UIAdpat.h"

#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

struct Readings {
    std::optional<float> targetScale;
    std::optional<bool> isNarrow;
};
GameStatic<Readings> s_Readings;

float ScreenAspect() {
    return float(Screen::width()) / float(Screen::height());
}

bool IsScreenNarrow() {
    return double(ScreenAspect()) < 1.76;
}

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    UIAdpat::AnchorMin = UIAdpat::AnchorMax = Vector3::zero();
    UIAdpat::offsetMin = UIAdpat::offsetMax = Vector2::zero();
    UIAdpat::safeInsetLeft = UIAdpat::safeInsetRight = 0;
});

} // namespace

float UIAdpat::AdpTargetScale() {
    // A 1024 by 768 screen has aspect 1.333, below 1.76, and gives 1.333 / 1.778 = 0.75; a 16:9
    // screen gives 1.
    if (!s_Readings->targetScale) s_Readings->targetScale = IsScreenNarrow() ? ScreenAspect() / kLayoutAspect : 1;
    return *s_Readings->targetScale;
}

bool UIAdpat::IsCanAdpScale() {
    if (!s_Readings->isNarrow) s_Readings->isNarrow = IsScreenNarrow();
    return *s_Readings->isNarrow;
}

void XCloseButtonAdapt::OnStart() {
    // At a target scale of 0.75 the button gets 1.333, and the product is 1 again.
    transform()->set_localScale(Vector3::one() / UIAdpat::AdpTargetScale());
}
