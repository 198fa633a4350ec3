/*
 * Works out the focal distance and the sharp band in camera units and hands them to the shader,
 * packed in one vector, for a single Blit.
 */
#include "render/imageeffects/DepthOfField.h"

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

using namespace Engine;

namespace {

const int _FocalParams_ID = Shader::PropertyToID("_FocalParams");

} // namespace

namespace XImageEffects {

float DepthOfField::FocalDistance() const {
    if (!focalTransform) return focalLength;
    const Ref<Transform> own = transform();
    // Measures along the view direction only: a target 10 ahead and 3 to the side gives 10, and
    // one behind the camera gives 0.
    return std::max(Vector3::Dot(focalTransform->position() - own->position(), own->forward()), 0.0f);
}

void DepthOfField::OnEnable() {
    if (m_HasAskedForDepth) return;
    if (const Ref<Camera> camera = GetComponent<Camera>()) camera->depthTextureMode = DepthTextureMode::Depth;
    m_HasAskedForDepth = true;
}

void DepthOfField::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!camera || camera->depthTextureMode == DepthTextureMode::None) return Graphics::Blit(source, destination);
    // With focalSize 0.05 and a far plane of 1000 the band is 50 deep, so 25 is passed as its
    // half.
    const float band = std::max(focalSize, 0.0f) * camera->farClipPlane;
    m_Material->SetVector(_FocalParams_ID, {FocalDistance(), band * 0.5f, std::max(aperture, 0.0f), maxBlurSize});
    Graphics::Blit(source, destination, m_Material);
}

} // namespace XImageEffects
