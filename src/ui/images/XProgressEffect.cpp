/*
 * Extends a progress bar with a head that is moved to the value's share of the full length and
 * hidden at a share of 0.
 */
#include "ui/images/XProgressEffect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace XGUI {

void XProgressEffect::OnCreate() {
    XProgress::OnCreate();
    if (content) oriSize = content->rect().size();
}

void XProgressEffect::setValue(float value) {
    XProgress::setValue(value);
    // Keeps the division below from dividing by 0. The base class has already clamped with the old
    // maximum by then.
    if (maxValue == 0) maxValue = 1;
    if (!effect) return;
    const float share = _value / maxValue;
    effect->set_anchoredPosition({oriSize.x * share, effect->anchoredPosition().y});
    effect->sceneObject()->SetActive(share != 0);
}

void XProgressEffect::OnDestroy() {
    content = nullptr;
    effect = nullptr;
    XProgress::OnDestroy();
}

} // namespace XGUI
