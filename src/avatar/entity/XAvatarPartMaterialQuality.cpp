/*
 * Translates the avatar quality level into shader keywords on a model's materials. A level change
 * passes through SetGloableQuality to set_quality, which starts an update only if its own step
 * differs. The update then reads the level afresh for each material, so the stored step never
 * reaches the keywords.
 */
#include "avatar/entity/XAvatarPartMaterialQuality.h"

#include "avatar/entity/XAvatar.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace Engine;
using QualityLevel = QualityManager::QualityLevel;
using Quality = XAvatarPartMaterialQuality::MaterialQuality;

namespace {

// At level Middle an interface model gets Hih, an automatic one Mid and the rest Low.
Quality KeywordQuality(QualityLevel level, bool isUI, bool automatic) {
    if (isUI) return level <= QualityLevel::Low ? Quality::Mid : Quality::Hih;
    if (!automatic || level <= QualityLevel::Low) return Quality::Low;
    return level == QualityLevel::Middle ? Quality::Mid : Quality::Hih;
}

} // namespace

void XAvatarPartMaterialQuality::MaterialKeyword(const Ref<Material>& mat, bool isUI, bool materialAutoQuality) {
    if (!mat) return;
    const auto level = QualityManager::GetCustomQuality(XAvatar::GLOBAL_AVATAR_QUALITY, QualityManager::currentLevel());
    const Quality quality = KeywordQuality(level, isUI, materialAutoQuality);
    mat->SetKeyword("_QUALITY_HIGH", quality == Quality::Hih);
    mat->SetKeyword("_QUALITY_MIDDLE", quality == Quality::Mid);
    mat->SetKeyword("_QUALITY_LOW", quality == Quality::Low);
}

void XAvatarPartMaterialQuality::OnStart() {
    SetGloableQuality(QualityManager::currentLevel());
    QualityManager::onChange.Add(this, &XAvatarPartMaterialQuality::OnGloableQuality);
    // Needed even after SetGloableQuality: at level Middle the step equals its initial Mid, so no
    // update has happened yet.
    MaterialQualityUpdate();
}

void XAvatarPartMaterialQuality::OnDestroy() {
    // The event is static and outlives this component, so the handler must be taken off.
    QualityManager::onChange.Remove(this, &XAvatarPartMaterialQuality::OnGloableQuality);
}

void XAvatarPartMaterialQuality::OnGloableQuality(QualityLevel, QualityLevel cur) {
    SetGloableQuality(cur);
}

void XAvatarPartMaterialQuality::SetGloableQuality(QualityLevel cur) {
    const QualityLevel level = QualityManager::GetCustomQuality(XAvatar::GLOBAL_AVATAR_QUALITY, cur);
    if (level == QualityLevel::High || level == QualityLevel::Shigh)
        set_quality(Quality::Hih);
    else
        set_quality(level == QualityLevel::Middle ? Quality::Mid : Quality::Low);
}

void XAvatarPartMaterialQuality::set_quality(MaterialQuality quality) {
    if (std::exchange(m_MaterialQuality, quality) != quality) MaterialQualityUpdate();
}

void XAvatarPartMaterialQuality::MaterialQualityUpdate() {
    // The materials are looked up once and kept. If there is no renderer yet, nothing is stored
    // and the next update looks again.
    if (!m_InstanceMaterials) {
        const auto renderer = GetComponentInChildren<SkinnedMeshRenderer>();
        if (!renderer) return;
        m_InstanceMaterials = renderer->materials();
    }
    for (const Ref<Material>& material : *m_InstanceMaterials) MaterialKeyword(material, isUI, materialAutoQuality);
}
