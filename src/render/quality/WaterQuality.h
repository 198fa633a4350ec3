#pragma once

#include "render/QualityManager.h"
#include "render/environment/Water.h"

/// Makes the water on its object follow the quality level: reflective at `Middle`, and refractive too from `High` on.
class WaterQuality : public Engine::Behaviour {
public:
    /// Keeps the world's fog out of a FullWater's views.
    STORED bool isUI = false;

    void UpdateQuality();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnQualityChange(QualityManager::QualityLevel, QualityManager::QualityLevel) { UpdateQuality(); }

    Ref<BasicWater> m_Water;
    Ref<FullWater> m_Water2;
};

/// Makes the size of a stage water's views follow the quality level, from the first change or refresh on.
class UIWaterQuality : public Engine::Behaviour {
public:
    STORED Ref<FullWater> water;
    /// From `High` on, at `Middle`, at `Low`, and below.
    STORED int textureSize_h = 1024;
    STORED int textureSize_m = 512;
    STORED int textureSize_l = 256;
    STORED int textureSize_sl = 256;

    void SetQuality(QualityManager::QualityLevel level);
    void RefreshQuality() { SetQuality(QualityManager::currentLevel()); }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnQualityChange(QualityManager::QualityLevel, QualityManager::QualityLevel) { RefreshQuality(); }
};
