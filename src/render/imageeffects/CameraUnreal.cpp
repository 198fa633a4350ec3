/*
 * Passes grayScaleAmount to the shader unclamped before each picture, then redraws the source in a
 * single Blit.
 */
#include "render/imageeffects/CameraUnreal.h"

#include "engine/render/Graphics.h"

using namespace Engine;

void XImageEffects::CameraUnreal::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    m_Material->SetFloat("_LuminosityAmount", grayScaleAmount);
    Graphics::Blit(source, destination, m_Material);
}
