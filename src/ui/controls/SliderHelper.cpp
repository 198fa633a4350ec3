/*
 * Prints the slider's value and maximum at the start and after each change of the value. The
 * numbers are read from the slider and not from the event, so a new maximum that leaves the value
 * alone appears at the next refresh.
 */
#include "ui/controls/SliderHelper.h"

#include "engine/base/Format.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/TextLabel.h"

using namespace Engine;

namespace {

constexpr std::string_view kTwoDecimals = "0.00";

} // namespace

void SliderHelper::OnStart() {
    m_Slider = GetComponent<Slider>();
    if (m_Slider) m_Slider->onValueChanged.Add(this, &SliderHelper::OnSliderChange);
    RefreshText();
}

void SliderHelper::OnDestroy() {
    if (m_Slider) m_Slider->onValueChanged.Remove(this, &SliderHelper::OnSliderChange);
}

void SliderHelper::RefreshText() {
    if (!m_Slider) return;
    if (targetText) targetText->set_text(ToText(m_Slider->value(), kTwoDecimals));
    if (targetText2) targetText2->set_text(ToText(m_Slider->maxValue(), kTwoDecimals));
}

void SliderHelper::OnSliderChange(float /*value*/) {
    RefreshText();
}
