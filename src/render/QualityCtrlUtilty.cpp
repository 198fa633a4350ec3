/*
 * Fits an effect's objects to a quality level in two ways. One walks the transforms and lets the
 * particle layers switch each object. The other hands the level to the effect's tier component, if
 * it has one, and to an agent that is added when missing; the player's effects and the cut-scenes
 * both go this way.
 */
#include "render/QualityCtrlUtilty.h"

#include "engine/scene/Transform.h"
#include "render/QualityManager.h"
#include "render/quality/ETQualityAgent.h"
#include "render/quality/ParticleLayers.h"
#include "render/quality/XEffectVisible.h"

using namespace Engine;
using QualityLevel = QualityManager::QualityLevel;

namespace {

constexpr int kLocalPlayer = 0;

void ApplyCurrentLevel(const Ref<SceneMember>& effect, bool isCutScene) {
    const int level = QualityManager::currentLevelInt();
    if (const auto tiers = effect->GetComponentInChildren<XEffectVisible>(isCutScene)) {
        tiers->entityType = kLocalPlayer;
        tiers->UpdateQaulity(level);
    }
    const auto agent = effect->GetOrAddComponent<RUdar::Fight::ETQualityAgent>();
    if (isCutScene) agent->isCgStory = true;
    agent->belongType = kLocalPlayer;
    agent->ShowByQuality(level, isCutScene);
}

} // namespace

void QualityCtrlUtilty::EffectQualityHandle(const Ref<SceneObject>& go, int qualityLevel) {
    const auto level = QualityLevel(qualityLevel);
    if (level == QualityLevel::SLow || level == QualityLevel::Shigh) return;
    const ParticleLayers& layers = ParticleLayers::Get();
    for (const Ref<Transform>& node : go->GetComponentsInChildren<Transform>()) {
        if (!node) continue;
        const Ref<SceneObject> object = node->sceneObject();
        // Layers are compared by number, so this needs "high" to be numbered no higher than "low",
        // with the particle layers between them.
        if (object->layer() >= layers.high && object->layer() <= layers.low) layers.Apply(level, *object);
    }
}

void QualityCtrlUtilty::MyEffectCtrl(const Ref<SceneObject>& obj) {
    ApplyCurrentLevel(obj, false);
}

void QualityCtrlUtilty::CGEffectQualityCtrl(const Ref<SceneObject>& cgObj) {
    Ref<Transform> effects = cgObj->transform()->Find("eff");
    if (!effects) effects = cgObj->transform()->Find("effect");
    if (effects) ApplyCurrentLevel(effects, true);
}
