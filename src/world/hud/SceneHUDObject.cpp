/*
 * Drives HUDs that follow a target in the scene, turn to the camera and can show a line with an
 * outline. Update fades the HUD in and places it at the target. The two lines load their materials
 * separately through one shared callback, which tells them apart by loader, and RendererOf makes
 * their renderers on request. Each line owns its material instance, which is destroyed on
 * replacement or in Dispose.
 */
#include "world/hud/SceneHUDObject.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "core/EngineExtension.h"
#include "engine/base/Format.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Frame.h"
#include "world/hud/HUDRegistry.h"

namespace BigWorld {

using namespace AssetManagement;
using namespace Engine;

float SceneHUDObject::SIZE_THRESHOLD, SceneHUDObject::s_SizeMax;

namespace {

constexpr float kFadeSpeed = 3;
constexpr float kScalePerDepth = 0.1f;
constexpr Vector3 kBoxSize(250.75f, 216.9f, 10);
constexpr Vector3 kBoxCentre(148.88f, -27.73f, 0);

int s_GUID;

void UseDefaults() {
    s_GUID = 0;
    SceneHUDObject::SIZE_THRESHOLD = 0.12f;
    SceneHUDObject::s_SizeMax = 0.9f;
}

[[maybe_unused]] const bool s_HasDefaults = (UseDefaults(), true);
const ShutdownTask s_Reset(ShutdownStage::Game, &UseDefaults);

} // namespace

SceneHUDObject::SceneHUDObject(const std::string& assetName, int uid, int type, int cameraIdx)
    : HUDObject(assetName, type, cameraIdx, kFadeSpeed), uid(uid) {
    m_SceneObject->set_name(Format("{0}_{1}_{2}", assetName, type, ++s_GUID));
    // The counter moves twice for each HUD, so the number in the name is one less than m_Guid: the
    // first HUD is named with 1 and has guid 2.
    m_Guid = ++s_GUID;
    const Ref<BoxCollider> box = m_SceneObject->AddComponent<BoxCollider>();
    box->set_size(kBoxSize);
    box->set_center(kBoxCentre);
}

void SceneHUDObject::OnViewCreated() {
    HUDRegistry::HUD_OnLoadCompleteHUDObject(*this);
}

void SceneHUDObject::Update() {
    if (!CanFollow()) return;
    FadeIn();
    if (const Ref<Transform> camera = CameraTransform())
        FaceCamera(target->TransformPoint(OffsetOr(m_Offeset)), *camera);
}

// With a camera, the scale grows with the target's depth, so that perspective does not shrink the
// HUD: 1.5 at depth 20 gives 1.5 * 20 * 0.1 = 3. The depth is the one at the time of the call.
// Without a camera the scale is used as it is; with a camera but no target nothing changes.
void SceneHUDObject::SetScale(float scale) {
    if (const Ref<Transform> camera = CameraTransform()) {
        if (!target) return;
        scale = scale * camera->InverseTransformPoint(target->position()).z * kScalePerDepth;
    }
    m_Transform->set_localScale(Vector3::one() * scale);
}

void SceneHUDObject::LoadMaterial() {
    for (Line* line : {&m_Line, &m_OutLine}) {
        // Drops a load still under way, so that its late result cannot replace the material asked
        // for now.
        AbandonMaterialLoad(*line);
        const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<Material>(line->materialName);
        WhenLoaded(loader, {this, &SceneHUDObject::OnMaterialLoaded});
        line->loader = loader;
    }
}

void SceneHUDObject::OnMaterialLoaded(Ref<AssetInternalLoader> loader) {
    for (Line* line : {&m_Line, &m_OutLine}) {
        // A loader that neither line waits for is ignored. The loop goes on after a match, so
        // lines that share a loader each get their own instance.
        if (line->loader != loader) continue;
        line->loader.Reset();
        // After a failed load the line keeps the material it had.
        if (!loader->Error().empty()) continue;
        if (const Ref<Material> material = loader->Instantiate<Material>()) KeepMaterial(*line, material);
    }
}

void SceneHUDObject::AbandonMaterialLoad(Line& line) {
    // The callback is taken off before the loader is let go; otherwise a load that ends later
    // would still call this object.
    if (line.loader) line.loader->onComplete.Remove(this, &SceneHUDObject::OnMaterialLoaded);
    line.loader.Reset();
}

void SceneHUDObject::KeepMaterial(Line& line, const Ref<Material>& material) {
    // Takes over the new material and destroys the one it replaces. Null only clears.
    if (const Ref<Material> earlier = std::exchange(line.material, material)) AssetUtility::DestroyAsset(earlier);
}

Ref<LineRenderer> SceneHUDObject::RendererOf(Line& line) {
    if (line.renderer) return line.renderer;
    // Checked before the line object is created, so that a HUD without its holder leaves no stray
    // object behind.
    m_Transform->RequireAlive();
    const Ref<SceneObject> object = SceneObject::Create(line.objectName);
    EngineExtension::SetParentOEx(object->transform(), m_Transform);
    line.renderer = object->AddComponent<LineRenderer>();
    // Handed over without a copy, since the line owns the instance and destroys it. It is null if
    // no load has finished yet.
    line.renderer->set_sharedMaterial(line.material);
    return line.renderer;
}

void SceneHUDObject::DrawLine(float x1, float y1, float z1, float x2, float y2, float z2) {
    for (const Ref<LineRenderer>& renderer : {lineRenderer(), outLineRenderer()}) {
        renderer->SetPosition(0, {x1, y1, z1});
        renderer->SetPosition(1, {x2, y2, z2});
        renderer->startWidth = renderer->endWidth = 1;
    }
}

void SceneHUDObject::SheildLine(bool sheild) {
    // Goes to the fields directly, so hiding lines does not create renderers. Only the alpha
    // changes, and the points stay for when the lines are shown again.
    for (const Ref<LineRenderer>& renderer : {m_Line.renderer, m_OutLine.renderer})
        if (renderer) renderer->startColor = renderer->endColor = Color::white().WithAlpha(sheild ? 0 : 1);
}

void SceneHUDObject::Dispose() {
    HUDObject::Dispose();
    // Both steps leave null behind, so running this loop again finds nothing to undo.
    for (Line* line : {&m_Line, &m_OutLine}) {
        AbandonMaterialLoad(*line);
        KeepMaterial(*line, nullptr);
    }
}

} // namespace BigWorld
