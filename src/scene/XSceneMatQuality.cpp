/*
 * Turns a quality level into maximum LOD values for shaders and a load level for the streamed
 * scene. Start subscribes to level changes and then applies the current level, so the first level
 * and later ones take the same path through SetManagerQuality. That maps the level to a material
 * quality, and only a changed quality goes on to UpdateMaterial. The terrain settings are written
 * once at start and do not depend on the level.
 */
#include "scene/XSceneMatQuality.h"

#include "engine/host/Device.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "render/XShader.h"
#include "render/environment/Water.h"
#include "render/environment/XEnvironmentSetting.h"
#include "render/quality/WaterQuality.h"
#include "scene/XScene.h"
#include "scene/streaming/XStreamScene.h"

using namespace Engine;

namespace {

using Level = QualityManager::QualityLevel;
using MaterialQuality = XSceneMatQuality::MaterialQuality;

constexpr const char* kSceneShaders[] = {"X_Shader/B_Scene/Building-Full-PBR", "X_Shader/B_Scene/Terrain-Full-PBR",
                                         "X_Shader/B_Scene/terrain01", "X_Shader/B_Scene/Cloud Parallax"};
constexpr int kFullDetail = 300;
constexpr int kMiddleDetail = 200;
constexpr int kLeastDetail = 100;
constexpr float kTerrainPixelError = 200;
constexpr int kTerrainBaseMapSide = 16;

// Any level not named here gives Mid, and None never comes out of this mapping.
MaterialQuality QualityAt(Level level) {
    if (level == Level::High || level == Level::Shigh) return MaterialQuality::Hih;
    return level == Level::SLow || level == Level::Low ? MaterialQuality::Low : MaterialQuality::Mid;
}

void Cheapen(Terrain& terrain) {
    terrain.heightmapPixelError = kTerrainPixelError;
    terrain.drawTreesAndFoliage = false;
    if (terrain.terrainData()) terrain.terrainData()->baseMapResolution = kTerrainBaseMapSide;
}

} // namespace

// The stream scene is looked up before the level is applied, because SetManagerQuality leaves
// streaming alone while there is none.
void XSceneMatQuality::OnStart() {
    for (const auto& water : GetComponentsInChildren<WaterSurface>()) water->GetOrAddComponent<WaterQuality>();
    m_XStreamScene = GetComponent<XStreamScene>();
    QualityManager::onChange.Add(this, &XSceneMatQuality::OnQualityChange);
    SetManagerQuality(QualityManager::currentLevel());
    for (const auto& terrain : GetComponentsInChildren<Terrain>()) Cheapen(*terrain);
}

void XSceneMatQuality::OnDestroy() {
    QualityManager::onChange.Remove(this, &XSceneMatQuality::OnQualityChange);
}

// A fresh object holds None, which no level maps to, so its first level reaches UpdateMaterial.
void XSceneMatQuality::set_materialQuality(MaterialQuality quality) {
    if (std::exchange(m_MaterialQuality, quality) != quality) UpdateMaterial();
}

void XSceneMatQuality::SetManagerQuality(Level level) {
    set_materialQuality(QualityAt(QualityManager::GetCustomQuality(XScene::GLOBAL_SCENE_MAT_QUALITY, level)));
    if (!m_XStreamScene) return;
    // The comparison is strict: with memorySize at 2048, a device reporting 2048 gets Low even at
    // Hih, while one reporting 3000 gets High from Mid upwards.
    const bool hasRoom = isAboveLow() && Device::systemMemorySize() > memorySize;
    m_XStreamScene->set_currentLoadLevel(hasRoom ? XStreamScene::LoadLevel::High : XStreamScene::LoadLevel::Low);
}

void XSceneMatQuality::UpdateMaterial() {
    for (const char* name : kSceneShaders) XShader::SetMaximumLOD(name, detailLevel());
    // These shaders stop at the middle value: at Low the scene shaders get 100 and these 200.
    for (const std::string& name : XEnvironmentSetting::shadersName())
        XShader::SetMaximumLOD(name, isAboveLow() ? kFullDetail : kMiddleDetail);
}

void XSceneMatQuality::SetShaderLodLinear(const Ref<Shader>& shader) {
    if (shader) shader->set_maximumLOD(detailLevel());
}

int XSceneMatQuality::detailLevel() const {
    if (m_MaterialQuality == MaterialQuality::Hih) return kFullDetail;
    return m_MaterialQuality == MaterialQuality::Mid ? kMiddleDetail : kLeastDetail;
}

bool XSceneMatQuality::isAboveLow() const {
    return m_MaterialQuality == MaterialQuality::Mid || m_MaterialQuality == MaterialQuality::Hih;
}
