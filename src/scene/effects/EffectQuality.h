#pragma once

#include "scene/effects/PEffect.h"

namespace BigWorld {

/// Decides the quality level of an effect, and by that shows or hides the instance's children that lie on the layers
/// "Particle_High", "Particle_Mid" and "Particle_Low". Recycling keeps all of the settings.
class EffectQuality {
public:
    HOST_ONLY explicit EffectQuality(PEffect& effect) : m_Effect(effect) {}
    EffectQuality(const EffectQuality&) = delete;

    /// A level of its own; -1 for the global one.
    int effectQualityIdx = -1;
    /// The row of GlobalQualitySetting that gives the distance band from which the effect counts as far; -1 for the
    /// entity's row.
    int effectQualityCullingIndex = -1;
    /// The level of a far effect. One that was Low already gets None.
    int effectQualityCullingQuality = 2;
    /// Whether a start without an instance loads the "_low" or "_mid" variant of the template, where there is one.
    bool useSplitTemplate = false;

    /// Applies the present level. SLow and Shigh leave the children as they are.
    void Quality_OnChange();
    /// Back to the global level and the full template.
    void Quality_ReleaseCache();
    /// Forgets the children.
    void Quality_Release() { m_Children.reset(); }

    HOST_ONLY int Quality_GetQualityValue() const;
    /// Records the children unless that was done, and applies the level.
    HOST_ONLY void Quality_InitSceneObjects();

private:
    void Quality_OnIterChild(const Engine::Transform& child);

    PEffect& m_Effect;
    std::optional<std::vector<PEffect::PEffectObjectLayerInfo>> m_Children;
};

} // namespace BigWorld
