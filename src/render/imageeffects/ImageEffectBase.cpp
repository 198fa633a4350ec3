/*
 * Gates the drawing of the derived effects. For each picture OnRenderImage tests the device, lets
 * the derived class prepare its materials, and then either calls RenderImage or copies the source
 * unchanged. A failed device or shader test ends in NotSupported, which disables the component.
 */
#include "render/imageeffects/ImageEffectBase.h"

#include "core/XLogger.h"
#include "engine/reflect/Type.h"
#include "engine/render/Graphics.h"

using namespace Engine;

namespace XImageEffects {

Ref<Material> ImageEffectBase::CheckShaderAndCreateMaterial(const Ref<Shader>& shader, Ref<Material>& material) {
    if (!shader) return nullptr;
    if (!IsDeviceSupported() || !shader->isSupported()) {
        NotSupported();
        return nullptr;
    }
    // Called for every picture, so the material is kept while its shader stays the same; a new one
    // starts without the properties set on the old.
    if (!material || material->shader() != shader) material = New<Material>(shader);
    return material;
}

void ImageEffectBase::OnStart() {
    if (IsDeviceSupported()) CheckResources();
}

void ImageEffectBase::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    // enabled() is read last because CheckResources may have just switched the effect off.
    if (IsDeviceSupported() && CheckResources() && enabled()) return RenderImage(source, destination);
    Graphics::Blit(source, destination);
}

bool ImageEffectBase::IsDeviceSupported() {
    if (Graphics::supportsImageEffects()) return true;
    NotSupported();
    return false;
}

void ImageEffectBase::NotSupported() {
    if (!m_HasWarned) {
        const Type* type = Reflect::DynamicType(*this);
        XLogger::WARNING_Format("The image effect {0} on {1} is not supported on this device and is switched off",
                                type ? type->fullName : "?", sceneObject()->name());
        m_HasWarned = true;
    }
    set_enabled(false);
}

} // namespace XImageEffects
