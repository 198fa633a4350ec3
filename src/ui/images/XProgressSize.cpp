/*
 * Drives a progress bar from queued (target, maximum, duration) requests. SetValue either draws at
 * once through InitValue or appends to waitList and raises validDraw. OnUpdate then calls
 * NextStep, which tweens m_curVal towards the step's target, and OnTweenComplete starts the next
 * step until the queue is empty. isProRun marks a running chain, so a request that arrives
 * meanwhile waits for OnTweenComplete. DrawUI turns m_curVal / m_maxValue into a size or fill
 * amount, moves the highlight and writes the label, and needs the rectangles that InitUI has set
 * up.
 */
#include "ui/images/XProgressSize.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "render/quality/XOptimizeUtility.h"
#include "ui/UIExtension.h"
#include "ui/text/XMeshText.h"

#include <cmath>

using namespace Engine;

namespace XGUI {
std::string XProgressSize::ConvertFloatValue(float value) {
    return XOptimizeUtility::FloatToString(value);
}

void XProgressSize::OnCreate() {
    Behaviour::OnCreate();
    InitUI();
    InitValue(m_value, m_maxValue);
}

void XProgressSize::SetValue(float tarVal, float maxVal, float duration, bool isAction) {
    // Compares the raw arguments of the last request, before clamping; duration and isAction do
    // not count.
    if (insepect && tarVal == m_tarVal && maxVal == m_maxVal) return;
    m_tarVal = tarVal;
    m_maxVal = maxVal;
    // A request of 120 out of 100 becomes 100 out of 100. One of 5 out of 0 becomes 0 out of 1, an
    // empty bar.
    const float target = std::max(std::min(tarVal, maxVal), 0.0f);
    const float maximum = maxVal != 0 ? maxVal : (target > 0 ? target : 1);

    switch (m_playType) {
    case PlayType::WAIT_PRE_FINISH:
        if (duration == 0) {
            waitList.clear();
            StopAnim();
            InitValue(target, maximum);
            validDraw = false;
            return;
        }
        // The same step is not queued twice, whatever its duration. The step already running has
        // left the list and is not compared.
        for (const ProgressRenderer& waiting : waitList)
            if (waiting.waitVer.x == target && waiting.waitVer.y == maximum) return;
        break;
    case PlayType::COVER:
        waitList.clear();
        StopAnim();
        break;
    case PlayType::NONE:
    case PlayType::OVERFLOW: return InitValue(target, maximum);
    }
    waitList.emplace_back(Vector3(target, maximum, duration), isAction);
    validDraw = true;
}

void XProgressSize::InitValue(float tarVal, float maxVal, float) {
    const float value = tarVal < 0 ? 0 : (tarVal > maxVal ? maxVal : tarVal);
    m_maxValue = maxVal;
    m_value = m_curVal = value;
    DrawUI();
}

void XProgressSize::OnUpdate() {
    // While a chain runs, the flag can be dropped, because OnTweenComplete picks up the new step.
    if (validDraw && !isProRun) NextStep();
    validDraw = false;
}

void XProgressSize::NextStep() {
    StopAnim();
    if (waitList.empty()) return;
    isProRun = true;
    // Copied, because erasing the front would invalidate a reference to it.
    const ProgressRenderer step = waitList.front();
    waitList.erase(waitList.begin());
    m_value = step.waitVer.x;
    m_maxValue = step.waitVer.y;
    m_duration = step.waitVer.z;
    m_isAction = step.isAction;
    // Starts from the value on screen, or from 0 after a full bar. At 80 of 100 with (100, 100)
    // and (30, 200) queued, the first step runs 80 to 100 and the second 0 to 30.
    m_Tween = Tweens::Between(m_curVal, m_value, m_duration, {this, &XProgressSize::OnTweenValue})
                  ->SetEase(m_easeType)
                  ->SetTarget(this)
                  ->OnComplete({this, &XProgressSize::OnTweenComplete});
}

void XProgressSize::OnTweenValue(float value) {
    // The processed value is what gets stored: 3.78 is kept as 3 when floored and as 3.8 when
    // rounded.
    if (FloorTween)
        value = std::floor(value);
    else if (RoundTween)
        value = std::nearbyint(value * 10) / 10; // ties to even, in the default rounding mode
    m_curVal = value;
    DrawUI();
    onProgress();
}

void XProgressSize::OnTweenComplete() {
    // The next step starts from an empty bar; the full one stays on screen until it is drawn again.
    if (m_curVal == m_maxValue) m_curVal = 0;
    if (!waitList.empty()) {
        // Announced before NextStep, which overwrites m_isAction with the next step's flag.
        if (m_isAction) onProgressEnd();
        return NextStep();
    }
    // Cleared before the callback, so that a request made inside it can start at the next update.
    isProRun = false;
    onProgressDone();
}

void XProgressSize::StopAnim() {
    // m_Tween is already null when Kill runs.
    if (m_Tween) std::exchange(m_Tween, nullptr)->Kill();
    isProRun = false;
}

void XProgressSize::DrawUI() {
    const float filled = Filled();
    if (m_progressType == ProgressType::Filled && progress_img) {
        progress_img->set_fillAmount(filled);
        if (eff_img) {
            Vector3 place(effectPos.x, effectPos.y, 0);
            // effectPos is the place at a full bar. With a width of 200 and a quarter filled, the
            // highlight sits 150 to the left of it.
            if (driction == Direction::HORIZONTAL) place.x -= (1 - filled) * osizeDelta.x;
            if (driction == Direction::VERTICAL) place.y -= (1 - filled) * osizeDelta.y;
            const Ref<Transform> highlight = eff_img->transform();
            if (isLocalPosition)
                highlight->set_localPosition(place);
            else
                highlight->set_anchoredPosition3D(place);
        }
    }
    if (m_progressType == ProgressType::Simple && imgRect) {
        const Vector2 size = imgRect->rect().size();
        if (driction == Direction::HORIZONTAL) UIExtension::SetSize(imgRect, filled * osizeDelta.x, size.y);
        if (driction == Direction::VERTICAL) UIExtension::SetSize(imgRect, size.x, filled * osizeDelta.y);
    }
    WriteLabel(true);
}

void XProgressSize::RefreshText() {
    WriteLabel(false);
}

void XProgressSize::WriteLabel(bool asConverted) {
    if (!label) return;
    if (labeStyle == LabeStyle::Normal) return label->set_text(Format("{0:0.0}%", Filled() * 100));
    if (labeStyle != LabeStyle::Value) return;
    // A custom pattern returns here, so it is never replaced by "MAX".
    if (!labStr.empty()) return label->set_text(Format(labStr, m_curVal, m_maxValue));
    std::string text;
    if (!FloorTween)
        text = Format("{0:0.0}/{1:0.0}", m_curVal, m_maxValue);
    else if (asConverted)
        text = Format("{0}/{1}", ConvertFloatValue(m_curVal), ConvertFloatValue(m_maxValue));
    else
        text = Format("{0}/{1}", m_curVal, m_maxValue);
    // A step whose maximum is 0 is an empty bar, not a full one.
    if (m_curVal == m_maxValue && m_maxValue != 0 && showMaxText) text = "MAX";
    label->set_text(text);
}

void XProgressSize::InitUI() {
    // imgRect doubles as the mark that the layout has been done.
    if (imgRect) return;
    if (!progress_img) Fail("XProgressSize on {0} has no progress_img", name());
    content = transform();
    imgRect = progress_img->transform();
    osizeDelta = content->rect().size() - Vector2(float(interval), float(interval));
    // The image's own type decides the layout, while DrawUI goes by m_progressType, so the two
    // have to agree.
    if (progress_img->type() == ImageType::Filled) {
        const Vector2 size = imgRect->rect().size();
        if (driction == Direction::HORIZONTAL) {
            UIExtension::SetSize(imgRect, osizeDelta.x, size.y);
            progress_img->set_fillMethod(FillMethod::Horizontal);
        } else if (driction == Direction::VERTICAL) {
            UIExtension::SetSize(imgRect, size.x, osizeDelta.y);
            progress_img->set_fillMethod(FillMethod::Vertical);
        } else {
            progress_img->set_fillMethod(FillMethod::Radial360);
        }
    } else {
        // Pinned by its top left corner, the bar grows to the right or downwards when DrawUI
        // resizes it.
        InitAnchore(imgRect, false);
    }
    if (bg_img) InitAnchore(bg_img->transform(), true);
    if (eff_img) effectPos = eff_img->transform()->localPosition();
    labStr.clear();
}

void XProgressSize::InitAnchore(const Ref<Transform>& tRect, bool full) {
    tRect->set_anchorMin(full ? Vector2(0, 0) : Vector2(0, 1));
    tRect->set_anchorMax(full ? Vector2(1, 1) : Vector2(0, 1));
    if (full) tRect->set_sizeDelta(Vector2::zero());
    tRect->set_pivot({0, 1});
}

void XProgressSize::OnDestroy() {
    StopAnim();
    onProgress = nullptr;
    onProgressEnd = nullptr;
    onProgressDone = nullptr;
    Behaviour::OnDestroy();
}

} // namespace XGUI
