/*
 * Works out an effect's quality level and switches the instance's layered children on or off to
 * match. The level comes from the effect or the global setting, and may be replaced when the
 * entity is far away. Quality_InitSceneObjects walks the instance once and records each relevant
 * child with its original layer; Quality_OnChange can then be called again whenever the level may
 * have changed.
 */
#include "scene/effects/EffectQuality.h"

#include "render/GlobalQualitySetting.h"
#include "world/GMEntity.h"
#include "world/GMEntityDefine.h"
#include "world/skin/EntitySkinQuality.h"

using namespace Engine;

namespace BigWorld {
namespace {

using Level = QualityManager::QualityLevel;

constexpr int kUnset = -1;

/// None for a level that says nothing about it.
std::optional<bool> Shows(Level level, int layer) {
    // The comparisons rely on layer numbers that rise from high to low. If they were 10, 11 and
    // 12, Middle would show 11 and 12 and hide 10, while Low would show 12 alone.
    switch (level) {
    case Level::None: return false;
    case Level::Low: return layer >= GMEntityDefine::ParticleLowLayer();
    case Level::Middle: return layer >= GMEntityDefine::ParticleMidLayer();
    case Level::High: return layer >= GMEntityDefine::ParticleHighLayer();
    default: return std::nullopt;
    }
}

} // namespace

int EffectQuality::Quality_GetQualityValue() const {
    const int level = effectQualityIdx == kUnset ? QualityManager::currentLevelInt() : effectQualityIdx;
    const Ref<GMEntity> entity = m_Effect.GetGMEntity();
    if (!entity) return level;

    const int row = effectQualityCullingIndex == kUnset ? entity->skinQuality().avatarEffectQualityCullingIndex()
                                                        : effectQualityCullingIndex;
    const int farBand = row == kUnset ? kUnset : GlobalQualitySetting::GetQuality(row);
    // The band counts only if it does not exceed the level. With band 2 and level 3, an entity at
    // culling LOD 2 is far; with level 1 it is not, whatever its LOD.
    const bool isFar = farBand != kUnset && farBand <= level && entity->cullingLod() >= farBand;
    if (!isFar) return level;
    return Level(level) == Level::Low ? int(Level::None) : effectQualityCullingQuality;
}

void EffectQuality::Quality_InitSceneObjects() {
    // An empty list still counts as recorded, so the walk happens once per instance. A second walk
    // could read the layers that the first one has overwritten.
    if (m_Effect.instance() && !m_Children) {
        m_Children.emplace();
        for (const Ref<Transform>& child : m_Effect.instance()->children()) Quality_OnIterChild(*child);
    }
    Quality_OnChange();
}

void EffectQuality::Quality_OnIterChild(const Transform& child) {
    const Ref<SceneObject> object = child.sceneObject();
    // The layer is read before the next line may replace it, because visibility depends on the
    // original one.
    const int layer = object->layer();
    if (m_Effect.layer == 0) object->set_layer(GMEntityDefine::FightParticleLayer);
    if (layer >= GMEntityDefine::ParticleHighLayer() && layer <= GMEntityDefine::ParticleLowLayer())
        m_Children->push_back({object, layer});
    for (const Ref<Transform>& below : child.children()) Quality_OnIterChild(*below);
}

void EffectQuality::Quality_OnChange() {
    const Level level = Level(Quality_GetQualityValue());
    // By index, because showing a child runs hooks, which may release the effect.
    for (size_t index = 0; m_Children && index < m_Children->size(); ++index) {
        // A copy, because SetActive may lead to a release that destroys the list while this entry
        // is in use. The loop condition tests the list again for the same reason.
        const PEffect::PEffectObjectLayerInfo child = (*m_Children)[index];
        const std::optional<bool> shown = Shows(level, child.layer);
        if (shown && child.sceneObject) child.sceneObject->SetActive(*shown);
    }
}

void EffectQuality::Quality_ReleaseCache() {
    effectQualityIdx = kUnset;
    useSplitTemplate = false;
}

} // namespace BigWorld
