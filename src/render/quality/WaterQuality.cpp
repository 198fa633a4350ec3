/*
 * Both components listen to QualityManager::onChange and translate the level into settings of the
 * water. WaterQuality also applies the current level when it is created, while UIWaterQuality
 * leaves its water alone until a change arrives or RefreshQuality is called.
 */
#include "render/quality/WaterQuality.h"

using QualityLevel = QualityManager::QualityLevel;

void WaterQuality::OnCreate() {
    m_Water = GetComponent<BasicWater>();
    m_Water2 = GetComponent<FullWater>();
    if (isUI && m_Water2) m_Water2->disableFog = true;
    QualityManager::onChange.Add(this, &WaterQuality::OnQualityChange);
    UpdateQuality();
}

void WaterQuality::OnDestroy() {
    // onChange is static and outlives this component, so the listener has to be taken off here.
    QualityManager::onChange.Remove(this, &WaterQuality::OnQualityChange);
}

void WaterQuality::UpdateQuality() {
    // Levels outside the range take the nearer end: below Low gives step 0, above High the step of
    // High.
    const QualityLevel level = std::clamp(QualityManager::currentLevel(), QualityLevel::Low, QualityLevel::High);
    const int step = int(level) - int(QualityLevel::Low);
    if (m_Water) m_Water->waterQuality = BasicWater::Quality(step);
    if (m_Water2) m_Water2->waterMode = WaterSurface::WaterMode(step);
}

void UIWaterQuality::OnStart() {
    QualityManager::onChange.Add(this, &UIWaterQuality::OnQualityChange);
}

void UIWaterQuality::OnDestroy() {
    QualityManager::onChange.Remove(this, &UIWaterQuality::OnQualityChange);
}

void UIWaterQuality::SetQuality(QualityLevel level) {
    if (!water) return;
    water->textureSize = level >= QualityLevel::High     ? textureSize_h
                         : level == QualityLevel::Middle ? textureSize_m
                         : level == QualityLevel::Low    ? textureSize_l
                                                         : textureSize_sl;
}
