/*
 * Renders the world through a second camera into a texture on the target's material. Each late
 * update first places the camera, then makes sure of the texture, and only then decides whether to
 * draw. Both steps can raise m_FirstRenderer, which asks for a drawing whatever the viewer's
 * distance, and a drawing clears it.
 */
#include "scene/props/WorldProjection.h"

#include "engine/base/Format.h"
#include "engine/render/RenderTexture.h"

using namespace Engine;

void WorldProjection::OnLateUpdate() {
    if (!targetRenderer || !targetRenderer->enabled()) return;
    const Ref<Camera> viewer = Camera::main();
    if (!viewer) return;
    UpdateCamera(*viewer->transform());
    UpdateTexture();
    m_Camera->targetTexture = m_RenderTexture;
    // When this returns, m_FirstRenderer stays as it is, so a drawing that is due waits until the
    // object comes into view.
    if (!HashRendererCheck(*viewer->transform(), *viewer)) return;
    m_Camera->Render();
    m_FirstRenderer = false;
}

void WorldProjection::UpdateCamera(const Transform& camTs) {
    constexpr float kTolerance = 0.01f;
    if (!m_Camera) {
        m_Camera = SceneObject::Create("__WorldProjectionCamera")->AddComponent<Camera>();
        m_Camera->transform()->SetParent(transform());
    }
    const Ref<Transform> eye = m_Camera->transform();
    const Vector3 viewerAngles = camTs.eulerAngles();
    // Compared before the pose is written below, since afterwards a moved eye could not be
    // noticed.
    if (Vector3::Distance(eye->position(), eyepos) > kTolerance ||
        Vector3::Distance(eye->eulerAngles(), viewerAngles) > kTolerance)
        m_FirstRenderer = true;
    eye->set_position(eyepos);
    eye->set_eulerAngles({eye->eulerAngles().x, viewerAngles.y, viewerAngles.z});
    // Switched off so that it draws only when Render is called.
    m_Camera->set_enabled(false);
    m_Camera->cullingMask = cullingMask;
}

void WorldProjection::UpdateTexture() {
    constexpr int kDepthBits = 16;
    if (m_RenderTexture && m_RenderTexture->width() == textureSize) return;
    DropTexture();
    m_RenderTexture = New<RenderTexture>(textureSize, textureSize, kDepthBits, RenderTextureFormat::RGB565);
    m_RenderTexture->set_name(Format("__WorldProjection{0}", m_RenderTexture->instanceId()));
    // The new texture holds no view yet, so it must be drawn even from far away.
    m_FirstRenderer = true;

    const Ref<Material> material = targetRenderer->material();
    for (const char* property : {"_MainTex", "_TintColor"})
        if (material && material->HasProperty(property)) return material->SetTexture(property, m_RenderTexture);
}

void WorldProjection::DropTexture() {
    if (m_RenderTexture) std::exchange(m_RenderTexture, nullptr)->DestroyImmediate();
}

bool WorldProjection::HashRendererCheck(const Transform& camTs, const Camera& cam) const {
    const Vector3 position = transform()->position();
    const bool isDue = m_FirstRenderer || Vector3::Distance(camTs.position(), position) <= renderDistance;
    return isDue && IsInView(position, camTs, cam);
}

bool WorldProjection::IsInView(const Vector3& position, const Transform& camTs, const Camera& cam) {
    // The viewport range alone is not enough, as a point behind a perspective camera can also
    // project into 0 to 1.
    const Vector3 seen = cam.WorldToViewportPoint(position);
    return seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1 &&
           Vector3::Dot(camTs.forward(), position - camTs.position()) > 0;
}
