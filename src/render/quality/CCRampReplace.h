#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "render/imageeffects/ColorCorrectionRamp.h"

/// Swaps the ramp of the colour-correction ramp on its object for a texture of the asset system, by name. It holds at
/// most one reference to such a texture and gives it back when the name changes and when it is destroyed; while a
/// load runs, and after a failed one, the ramp shows its own texture.
class CCRampReplace : public Engine::Behaviour {
public:
    std::string assetName() const { return m_AssetName; }
    /// "" clears the replacement. A name written before the component starts is only stored.
    void set_assetName(const std::string& name);
    float replaceSaturation() const { return m_ReplaceSaturation; }
    void set_replaceSaturation(float saturation);

private:
    void OnStart() override;
    void OnDestroy() override;
    void GiveBack();
    Engine::Routine Load(std::string name);
    void Apply(const Ref<Engine::Texture>& texture);

    Ref<XImageEffects::ColorCorrectionRamp> m_ColorCorrectionRamp;
    STORED std::string m_AssetName;
    STORED float m_ReplaceSaturation = 1;
    Ref<Engine::Texture> m_Texture;
};
