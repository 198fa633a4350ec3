/*
 * Turns the two referenced blooms off at each refresh and, if checkPostState is set, ties the
 * post-processing layer to the quality level. Creation, quality changes and changed setter values
 * all lead to UpdateQuality.
 */
#include "render/quality/BloomQuality.h"

#include "engine/scene/Layers.h"

using namespace Engine;

void BloomQuality::set_bloomActive(bool isActive) {
    if (m_BloomActive == isActive) return;
    m_BloomActive = isActive;
    UpdateQuality();
}

void BloomQuality::set_bloomPlusState(int state) {
    if (m_BloomPlusState == state) return;
    m_BloomPlusState = state;
    UpdateQuality();
}

void BloomQuality::UpdateQuality() {
    if (m_BloomPlus) m_BloomPlus->set_enabled(false);
    if (m_Bloom) m_Bloom->set_enabled(false);
    if (ppl && checkPostState) ppl->set_enabled(QualityManager::currentLevel() > QualityManager::QualityLevel::Low);
}

void BloomQuality::OnCreate() {
    ppl = GetComponent<PostProcessLayer>();
    if (ppl) ppl->volumeLayer = Layers::Mask({"Default", "UIModel"});
    QualityManager::onChange.Add(this, &BloomQuality::OnQualityChange);
    // Applies the level in force now, without waiting for a change.
    UpdateQuality();
}

void BloomQuality::OnDestroy() {
    QualityManager::onChange.Remove(this, &BloomQuality::OnQualityChange);
}
