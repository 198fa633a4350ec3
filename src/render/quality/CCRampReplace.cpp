/*
 * Lends a named texture to the colour-correction ramp and takes it back. A new name first runs
 * GiveBack, then stops the routines, then starts Load, which finds the texture in the cache or
 * waits for the loader and passes it to Apply.
 */
#include "render/quality/CCRampReplace.h"

#include "assets/AssetCache.h"
#include "assets/AssetUtility.h"

using namespace Engine;
using namespace AssetManagement;

void CCRampReplace::set_assetName(const std::string& name) {
    if (name == m_AssetName) return;
    GiveBack();
    m_AssetName = name;
    // A load still waiting under the old name could otherwise overwrite the new texture.
    StopAllRoutines();
    if (!m_ColorCorrectionRamp) return;
    if (name.empty()) {
        m_ColorCorrectionRamp->replaceTextureRamp = nullptr;
        return;
    }
    StartRoutine(Load(name));
}

void CCRampReplace::set_replaceSaturation(float saturation) {
    m_ReplaceSaturation = saturation;
    if (m_ColorCorrectionRamp) m_ColorCorrectionRamp->replaceSaturation = saturation;
}

void CCRampReplace::OnStart() {
    m_ColorCorrectionRamp = GetComponent<XImageEffects::ColorCorrectionRamp>();
}

void CCRampReplace::OnDestroy() {
    GiveBack();
}

void CCRampReplace::GiveBack() {
    // Emptied first, so that a second call finds nothing to give back.
    const Ref<Texture> held = std::exchange(m_Texture, nullptr);
    // The ramp must not keep drawing with a texture whose archive may now unload.
    if (m_ColorCorrectionRamp && held && m_ColorCorrectionRamp->replaceTextureRamp == held)
        m_ColorCorrectionRamp->replaceTextureRamp = nullptr;
    if (held && AssetCache::ContainsRawObject(held)) AssetUtility::DestroyAsset(held);
}

Routine CCRampReplace::Load(std::string name) {
    if (AssetCache::ContainsRawObject(name)) co_return Apply(AssetCache::GetRawObject<Texture>(name));
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<Texture>(name);
    co_await loader;
    // A load that failed or brought no texture ends here, with m_Texture still empty.
    if (!loader->Error().empty() || !loader->GetRawObject().As<Texture>()) co_return;
    Apply(loader->GetRawObject<Texture>());
}

void CCRampReplace::Apply(const Ref<Texture>& texture) {
    m_Texture = texture;
    if (!m_ColorCorrectionRamp) return;
    m_ColorCorrectionRamp->replaceTextureRamp = texture;
    m_ColorCorrectionRamp->replaceSaturation = m_ReplaceSaturation;
}
