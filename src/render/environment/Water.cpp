/*
 * Draws what a sheet of water reflects and what lies below it, for a game camera about to see it.
 * PrepareFor checks the viewer, drops the textures that the mode does not need and calls
 * RenderViews, which fills one texture per RenderView call through a shared helper camera.
 * HandOver then passes mode and textures to the renderer. The modes are compared by size, so their
 * order in the enum counts. Subclasses supply the mode and may give way to another surface.
 */
#include "render/environment/Water.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "render/environment/PlanarMirror.h"

using namespace Engine;

namespace {

/// Each view reaches this far past the surface, so that ripples open no gap at the shore.
constexpr float kOverlap = 0.05f;

} // namespace

void WaterSurface::OnEnable() {
    Camera::onPreRender.Add(this, &WaterSurface::PrepareFor);
}

void WaterSurface::OnDisable() {
    Camera::onPreRender.Remove(this, &WaterSurface::PrepareFor);
    if (m_Helper) m_Helper->sceneObject()->Destroy();
    m_Helper = nullptr;
    m_Reflection = m_Refraction = nullptr;
    // Falls back to the mode without views, now that both textures are gone.
    if (const Ref<Renderer> sheet = GetComponent<Renderer>()) HandOver(*sheet, WaterMode::Simple);
}

void WaterSurface::PrepareFor(const Ref<Camera>& viewer) {
    // The helper camera is of the Reflection type, so its own render stops here.
    if (!isActiveAndEnabled() || !viewer || viewer->cameraType != CameraType::Game || !IsInCharge()) return;
    const Ref<Renderer> sheet = GetComponent<Renderer>();
    if (!sheet || !sheet->enabled() || !Layers::Contains(viewer->cullingMask, owner().layer())) return;
    if (!viewer->frustum().Intersects(sheet->bounds())) return;

    const WaterMode mode = Mode();
    if (mode < WaterMode::Reflective) m_Reflection = nullptr;
    if (mode < WaterMode::Refractive) m_Refraction = nullptr;
    if (mode >= WaterMode::Reflective) RenderViews(viewer, *sheet, mode);
    // Checked again, since code run during the render may have destroyed the renderer.
    if (sheet) HandOver(*sheet, mode);
}

void WaterSurface::RenderViews(const Ref<Camera>& viewer, Renderer& sheet, WaterMode mode) {
    // Fog is a global setting, so it is put back after the views for whatever renders next.
    const bool hadFog = RenderSettings::fog();
    if (disableFog) RenderSettings::set_fog(false);
    // Otherwise the sheet would cover what its own views should show.
    sheet.set_enabled(false);
    Guarded(this, "RenderViews", [&] {
        RenderView(viewer, m_Reflection, true, reflectLayers);
        if (mode >= WaterMode::Refractive) RenderView(viewer, m_Refraction, false, refractLayers);
    });
    RenderSettings::set_fog(hadFog);
    if (!sheet.IsDestroyed()) sheet.set_enabled(true);
}

void WaterSurface::RenderView(const Ref<Camera>& viewer, Ref<RenderTexture>& texture, bool isMirrored, int layers) {
    constexpr int kDepthBits = 16;
    if (!texture || texture->width() != textureSize) texture = New<RenderTexture>(textureSize, textureSize, kDepthBits);
    if (!m_Helper) {
        const Ref<SceneObject> object = SceneObject::Create("Water Camera");
        object->set_hidden(true);
        m_Helper = object->AddComponent<Camera>();
        m_Helper->set_enabled(false);
    }

    const Ref<Camera> helper = m_Helper;
    helper->CopyFrom(viewer);
    helper->cameraType = CameraType::Reflection;
    helper->targetTexture = texture;
    helper->allowDynamicResolution = false;
    helper->cullingMask &= layers & ~Layers::Bit(Layers::Find("Water"));
    // Flags that clear no colour would leave the last frame in the texture.
    if (helper->clearFlags != CameraClearFlags::Skybox) helper->clearFlags = CameraClearFlags::SolidColor;

    // Seen from below, the water mirrors the depths and lets the sky through.
    const Ref<Transform> plane = transform();
    const float side = Math::Sign(Vector3::Dot(viewer->transform()->position() - plane->position(), plane->up()));
    const Matrix4x4 view = viewer->worldToCameraMatrix() * (isMirrored ? PlanarMirror::MirrorIn(*plane) : Matrix4x4());
    helper->set_worldToCameraMatrix(view);
    // From above, side is 1: the mirrored view keeps what lies over a plane 0.05 below the
    // surface, the other view what lies under a plane 0.05 above it. From below, both normals turn
    // round.
    helper->set_projectionMatrix(viewer->CalculateObliqueMatrix(
        PlanarMirror::ClipPlane(view, plane->position(), plane->up() * (isMirrored ? side : -side), -kOverlap)));
    helper->Render();
}

void WaterSurface::HandOver(Renderer& sheet, WaterMode mode) {
    if (!m_Block) m_Block = New<MaterialPropertyBlock>();
    sheet.GetPropertyBlock(m_Block);
    m_Block->SetInt("_WaterMode", int(mode));
    m_Block->SetTexture("_ReflectionTex", m_Reflection);
    m_Block->SetTexture("_RefractionTex", m_Refraction);
    sheet.SetPropertyBlock(m_Block);
}

bool BasicWater::IsInCharge() const {
    // Both would write to the same renderer; a disabled FullWater does not count.
    const Ref<FullWater> full = GetComponent<FullWater>();
    return !full || !full->isActiveAndEnabled();
}
