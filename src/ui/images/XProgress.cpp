/*
 * Keeps a value and draws it as a bar. setValue clamps the value and updates the mask, the image
 * and the label. A tween goes through setValue on each step, whereas the run started by
 * startProgress changes the value in OnUpdate and draws the bar there itself. Further targets for
 * a tween wait in a flat list that OnTweenComplete works off in order.
 */
#include "ui/images/XProgress.h"

#include "engine/base/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "ui/UIExtension.h"
#include "ui/text/XMeshText.h"

#include <cmath>

using namespace Engine;

namespace XGUI {
Ref<Transform> XProgress::Rect() {
    if (!m_Rect) m_Rect = transform();
    return m_Rect;
}

float XProgress::FractionOf(float value) const {
    const float range = maxValue - minValue;
    return range != 0 ? (value - minValue) / range : 0;
}

void XProgress::setValue(float value) {
    // The maximum is applied last, so an inverted range gives the maximum.
    _value = std::min(std::max(value, minValue), maxValue);
    const float fraction = Fraction();
    if (m_MaskRect) {
        const Vector2 size = Rect()->rect().size();
        if (direction == Direction::VERTICAL)
            UIExtension::SetSize(m_MaskRect, size.x, size.y * fraction);
        else
            UIExtension::SetSize(m_MaskRect, size.x * fraction, size.y);
        // At the minimum the mask's object is switched off altogether.
        m_MaskRect->sceneObject()->SetActive(_value != minValue);
    }
    if (processImg) processImg->set_fillAmount(fraction);
    WriteLabel(fraction, false);
}

void XProgress::WriteLabel(float fraction, bool inRun) {
    if (!label) return;
    // The value style ignores the fraction. For the other style a run writes the share of the
    // range and setValue the share of the maximum: at 75 in a range from 50 to 100 these are 50
    // and 75 percent.
    if (style == ProgressLabStyle::Value)
        label->set_text(Format("{0}/{1}", _value, maxValue));
    else if (style == ProgressLabStyle::Normal && inRun)
        label->set_text(Format("{0:0.0}%", fraction * 100));
    else if (style == ProgressLabStyle::Normal)
        label->set_text(Format("{0:P}", maxValue != 0 ? _value / maxValue : 0.0f));
}

void XProgress::startProgress(float value, float step) {
    if (IsClosedRange(value)) return;
    _arrivePercentage = FractionOf(value);
    _startProgressStep = step;
    _isStartProgress = true;
}

void XProgress::OnUpdate() {
    if (!_isStartProgress) return;
    // The end is checked after the step and the value is not clamped, so it can pass the target:
    // from 0 in steps of 30 towards 50 it ends at 60.
    _value += _startProgressStep;
    const float fraction = Fraction();
    if (m_MaskRect) {
        const Vector2 size = Rect()->rect().size();
        UIExtension::SetSize(m_MaskRect, fraction * size.x, size.y);
    }
    WriteLabel(fraction, true);
    if (fraction < _arrivePercentage) return onProgress();
    // Cleared before the callback, so that the callback can start a new run. The last step calls
    // onProgressEnd but not onProgress.
    _isStartProgress = false;
    onProgressEnd();
}

void XProgress::runProgress(float value, float duration) {
    if (IsClosedRange(value)) return;
    // Two tweens at once would both write the value.
    StopAnim();
    tarValue = value;
    m_Tween = Tweens::Between(_value, value, duration, {this, &XProgress::OnTweenValue})
                  ->SetEase(EaseType)
                  ->SetTarget(this)
                  ->OnComplete({this, &XProgress::OnTweenComplete});
}

void XProgress::runProgress2(float value, float duration) {
    // A tween moves in whole units and stops at the range, so its value can stay short of `tarValue`: a bar that
    // waited for that would wait for ever.
    const bool isTweening = m_Tween && m_Tween->isAlive();
    if (tarValue == -1 || tarValue == _value || !isTweening) return runProgress(value, duration);
    // Value and duration go in together, because OnTweenComplete takes them out in pairs.
    waitList.push_back(value);
    waitList.push_back(duration);
}

void XProgress::OnTweenValue(float value) {
    _value = std::floor(value);
    // Goes through the virtual method, so a derived bar moves its own parts on each step too.
    setValue(_value);
    onProgress();
}

void XProgress::OnTweenComplete() {
    // Runs before the next pair is taken, so a tween started in this callback is replaced if a
    // pair is waiting.
    onProgressEnd();
    if (waitList.size() < 2) return waitList.clear();
    const float value = waitList[0], duration = waitList[1];
    // Removed before the next tween starts, so the same pair is not run twice.
    waitList.erase(waitList.begin(), waitList.begin() + 2);
    runProgress(value, duration);
}

void XProgress::StopAnim() {
    if (m_Tween) std::exchange(m_Tween, nullptr)->Kill();
}

void XProgress::OnDestroy() {
    // The tween calls back into this object and has to be stopped before the object goes.
    StopAnim();
    onProgress = nullptr;
    onProgressEnd = nullptr;
    Behaviour::OnDestroy();
}

} // namespace XGUI
