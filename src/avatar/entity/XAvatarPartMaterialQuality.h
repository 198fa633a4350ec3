#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "render/QualityManager.h"

#include <optional>

/// Keeps the quality keywords of a model's first skinned renderer in step with the quality level.
class XAvatarPartMaterialQuality : public Engine::Behaviour {
public:
    enum class MaterialQuality { Low = 2, Mid, Hih };

    STORED bool isUI = false;
    STORED bool materialAutoQuality = false;

    /// Switches on exactly one of "_QUALITY_LOW", "_QUALITY_MIDDLE" and "_QUALITY_HIGH". Interface models are one step
    /// above the level, and others are low unless their quality is automatic.
    static void MaterialKeyword(const Ref<Engine::Material>& mat, bool isUI, bool materialAutoQuality);

    /// Only decides when the keywords are updated; they follow the level itself.
    MaterialQuality quality() const { return m_MaterialQuality; }
    void set_quality(MaterialQuality quality);
    void SetGloableQuality(QualityManager::QualityLevel cur);
    void MaterialQualityUpdate();
    /// Makes the next update look for the renderer and its materials again.
    void ClearMaterialQuality() { m_InstanceMaterials.reset(); }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnGloableQuality(QualityManager::QualityLevel last, QualityManager::QualityLevel cur);

    std::optional<std::vector<Ref<Engine::Material>>> m_InstanceMaterials;
    MaterialQuality m_MaterialQuality = MaterialQuality::Mid;
};
