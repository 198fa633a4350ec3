/*
 * Renders the reflection of a flat mirror just before a game camera draws it. OnEnable hooks
 * PrepareFor to the cameras' event; PrepareFor drops the views that cannot show the mirror, Render
 * fills the texture through a helper camera made on first use, and HandOver gives the texture to
 * the renderer. OnDisable unhooks it again.
 */
#include "render/environment/MirrorReflection.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "render/environment/PlanarMirror.h"

#include <algorithm>

using namespace Engine;

namespace {

constexpr int kDepthBits = 16;
constexpr int kLargestSide = 4096;
const int _ReflectionTex_ID = Shader::PropertyToID("_ReflectionTex");

} // namespace

void MirrorReflection::OnEnable() {
    Camera::onPreRender.Add(this, &MirrorReflection::PrepareFor);
}

void MirrorReflection::OnDisable() {
    Camera::onPreRender.Remove(this, &MirrorReflection::PrepareFor);
    if (m_Helper) m_Helper->sceneObject()->Destroy();
    m_Helper = nullptr;
    m_Texture = nullptr;
    HandOver(nullptr);
}

void MirrorReflection::PrepareFor(const Ref<Camera>& viewer) {
    // The helper is a Reflection camera and the flag is set while it renders, so it cannot start a
    // reflection within a reflection.
    if (m_IsRendering || !isActiveAndEnabled() || !viewer || viewer->cameraType != CameraType::Game) return;
    const Ref<Renderer> mirror = GetComponent<Renderer>();
    if (!mirror || !mirror->enabled() || !Layers::Contains(viewer->cullingMask, owner().layer())) return;
    if (!viewer->frustum().Intersects(mirror->bounds())) return;

    mirror->set_enabled(false);
    m_IsRendering = true;
    Guarded(this, "Render", [&] { Render(viewer); });
    m_IsRendering = false;
    // Code that runs during the render may have destroyed the renderer.
    if (!mirror->IsDestroyed()) mirror->set_enabled(true);
    HandOver(m_Texture);
}

void MirrorReflection::Render(const Ref<Camera>& viewer) {
    const int size = std::clamp(textureSize, 1, kLargestSide);
    if (!m_Texture || m_Texture->width() != size) {
        m_Texture = New<RenderTexture>(size, size, kDepthBits);
        m_Texture->set_name("MirrorReflection.reflectionTexture");
    }
    if (!m_Helper) {
        const Ref<SceneObject> object = SceneObject::Create("Mirror Camera");
        object->set_hidden(true);
        m_Helper = object->AddComponent<Camera>();
        m_Helper->set_enabled(false);
    }
    // Comes first, because the settings below must replace those copied from the viewer.
    m_Helper->CopyFrom(viewer);
    m_Helper->cameraType = CameraType::Reflection;
    m_Helper->targetTexture = m_Texture;
    m_Helper->allowDynamicResolution = false;
    m_Helper->cullingMask = reflectLayers;

    const Ref<Transform> plane = transform();
    // Applied from right to left: the world is mirrored first, then seen from the viewer.
    const Matrix4x4 view = viewer->worldToCameraMatrix() * PlanarMirror::MirrorIn(*plane);
    m_Helper->set_worldToCameraMatrix(view);
    // The near plane is swapped for the mirror's plane, so that things behind the mirror do not
    // get into the reflection.
    m_Helper->set_projectionMatrix(
        viewer->CalculateObliqueMatrix(PlanarMirror::ClipPlane(view, plane->position(), plane->up(), clipPlaneOffset)));
    m_Helper->Render();
}

void MirrorReflection::HandOver(const Ref<RenderTexture>& texture) {
    const Ref<Renderer> mirror = GetComponent<Renderer>();
    if (!mirror) return;
    if (!m_Block) m_Block = New<MaterialPropertyBlock>();
    // Fetched first, so that properties already set on the renderer survive.
    mirror->GetPropertyBlock(m_Block);
    m_Block->SetTexture(_ReflectionTex_ID, texture);
    mirror->SetPropertyBlock(m_Block);
}
