#pragma once

#include "engine/scene/Behaviour.h"
#include "render/QualityManager.h"

class XStreamScene;
namespace Engine {
class Shader;
}

/// Sits on a scene's root, and makes the scene's shaders, streamed parts and water follow the quality level. It also
/// makes the scene's terrains as cheap as they can be.
class XSceneMatQuality : public Engine::Behaviour {
public:
    enum class MaterialQuality { None, Low, Mid, Hih };

    /// A device with no more megabytes than this streams at the low level, whatever the quality.
    STORED int memorySize = 2048;

    MaterialQuality materialQuality() const { return m_MaterialQuality; }
    void set_materialQuality(MaterialQuality quality);

    /// `level` is the global one; the custom level XScene::GLOBAL_SCENE_MAT_QUALITY overrides it.
    void SetManagerQuality(QualityManager::QualityLevel level);
    void UpdateMaterial();
    void SetShaderLodLinear(const Ref<Engine::Shader>& shader);

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnQualityChange(QualityManager::QualityLevel, QualityManager::QualityLevel cur) { SetManagerQuality(cur); }

    int detailLevel() const;
    bool isAboveLow() const;

    MaterialQuality m_MaterialQuality = MaterialQuality::None;
    Ref<XStreamScene> m_XStreamScene;
};
