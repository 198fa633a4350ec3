/*
 * Gives the quality settings their starting values, and sets the same values again in a shutdown
 * task.
 */
#include "engine/render/QualitySettings.h"

#include "engine/scene/Frame.h"

namespace Engine {

int QualitySettings::antiAliasing = 0;
int QualitySettings::textureLimit = 0;
int QualitySettings::vSyncCount = 1;
float QualitySettings::dynamicResolutionScale = 1;
ShadowQuality QualitySettings::shadows = ShadowQuality::All;
ShadowResolution QualitySettings::shadowResolution = ShadowResolution::Medium;
float QualitySettings::shadowDistance = 40;
float QualitySettings::lodBias = 1;

namespace {

// Statics outlive a shutdown, so without this a changed setting would carry over to a later start
// in the same process. The values repeat the initialisers above; change both together.
const ShutdownTask s_RestoreDefaults(ShutdownStage::Graphics, [] {
    QualitySettings::antiAliasing = 0;
    QualitySettings::textureLimit = 0;
    QualitySettings::vSyncCount = 1;
    QualitySettings::dynamicResolutionScale = 1;
    QualitySettings::shadows = ShadowQuality::All;
    QualitySettings::shadowResolution = ShadowResolution::Medium;
    QualitySettings::shadowDistance = 40;
    QualitySettings::lodBias = 1;
});

} // namespace
} // namespace Engine
