/*
 * Swaps the material of one renderer for a loaded one and back. Load remembers its loader,
 * OnLoaded accepts only that one, and Wear makes the change. The model's own material is noted at
 * construction, so that must come before any swap.
 */
#include "avatar/entity/XAvatarPartMaterial.h"

#include "avatar/PartAssets.h"

using namespace Engine;
using AssetManagement::AssetUtility;

XAvatarPartMaterial::XAvatarPartMaterial(const Ref<SceneObject>& model)
    : m_Renderer(model->GetComponentInChildren<SkinnedMeshRenderer>()),
      m_OwnMaterial(m_Renderer ? m_Renderer->sharedMaterial() : nullptr) {}

void XAvatarPartMaterial::Load(const std::string& assetName) {
    if (assetName.empty()) return ClearAll();
    m_Loader = AssetUtility::LoadAsset<Material>(assetName);
    WhenLoaded(m_Loader, {this, &XAvatarPartMaterial::OnLoaded});
}

void XAvatarPartMaterial::ClearAll() {
    m_Loader = nullptr;
    Wear(nullptr);
}

void XAvatarPartMaterial::OnLoaded(Ref<AssetManagement::AssetInternalLoader> loader) {
    // A later Load or ClearAll has replaced the loader, so this result is ignored.
    if (loader != m_Loader) return;
    m_Loader = nullptr;
    if (loader->Error().empty() && loader->GetRawObject().As<Material>()) Wear(loader->GetRawObject<Material>());
}

void XAvatarPartMaterial::Wear(const Ref<Material>& loaded) {
    // The renderer changes first, so it no longer wears the earlier material when that is
    // destroyed.
    if (m_Renderer) m_Renderer->set_sharedMaterial(loaded ? loaded : m_OwnMaterial);
    if (const Ref<Material> earlier = std::exchange(m_LoadedMaterial, loaded)) AssetUtility::DestroyAsset(earlier);
}
