#pragma once

#include "engine/postprocess/PostProcessLayer.h"
#include "render/QualityManager.h"
#include "render/imageeffects/Bloom.h"
#include "render/imageeffects/BloomPlus.h"

/// Leaves a camera only the stack's bloom: switches the package's blooms off, limits the camera's post-processing
/// layer to the volumes on "Default" and "UIModel", and with `checkPostState` switches that layer on exactly while
/// the quality is above Low. The layer is the one on the object when the component is made.
class BloomQuality : public Engine::Behaviour {
public:
    enum class BloomType { HM, HighMidLow, M };

    /// These are kept for callers; none of them changes what the component does.
    STORED bool isUI = false;
    STORED float bloomThreshold = 0.7f;
    STORED BloomType bloomType = BloomType::HM;
    STORED bool checkPostState = false;

    /// The package's blooms that the object's template refers to; callers set their values when they exist.
    Ref<XImageEffects::Bloom> bloom() const { return m_Bloom; }
    Ref<XImageEffects::BloomPlus> bloomPlus() const { return m_BloomPlus; }
    bool bloomActive() const { return m_BloomActive; }
    /// A change refreshes.
    void set_bloomActive(bool isActive);
    int bloomPlusState() const { return m_BloomPlusState; }
    void set_bloomPlusState(int state);

    void UpdateQuality();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnQualityChange(QualityManager::QualityLevel, QualityManager::QualityLevel) { UpdateQuality(); }

    STORED Ref<XImageEffects::Bloom> m_Bloom;
    STORED Ref<XImageEffects::BloomPlus> m_BloomPlus;
    STORED bool m_BloomActive = true;
    STORED int m_BloomPlusState = -1;
    Ref<Engine::PostProcessLayer> ppl;
};
