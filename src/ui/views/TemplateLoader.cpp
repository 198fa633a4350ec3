/*
 * Loads a template or takes it from a pool, then fits the instance in under the loader's object. A
 * new asset name first clears all that belongs to the old one, then loads at once, or later from
 * OnStart or OnEnable. Both sources meet in InitSceneObject, which places the instance, updates
 * sorting and stencil, and raises onComplete. Texture changes run beside this in routines that
 * share one queue and check after each wait that the instance is still theirs. Sprites taken for
 * them are held until Clear.
 */
#include "ui/views/TemplateLoader.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "assets/GopManager.h"
#include "assets/SceneObjectPool.h"
#include "core/EngineExtension.h"
#include "core/XLogger.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Frame.h"
#include "render/QualityCtrlUtilty.h"
#include "render/XShader.h"
#include "ui/XSortingOrder.h"
#include "ui/stage/IModelStencil.h"
#include "ui/stage/ModelStencilUtility.h"

using namespace AssetManagement;
using namespace Engine;

namespace {

std::string NameOf(TemplateLoader::Layer layer) {
    constexpr std::array kNames = {"None", "Default", "UI", "UIModel", "GUI3DX"};
    // The names follow the order of the enum: Layer::UIModel is 3 and picks "UIModel". A new layer
    // needs its name at the same place.
    return kNames[CheckedIndex(int(layer), kNames.size())];
}

/// None once the pools are gone.
Ref<SceneObjectPool> InstancePool() {
    const Ref<GopManager> pools = Frame::isShuttingDown() ? nullptr : GopManager::Instance();
    return pools ? pools->TryGet(GopManager::UITemplateLoader) : nullptr;
}

} // namespace

void TemplateLoader::set_assetName(const std::string& name) {
    if (name == m_AssetName) return;
    // A pooled instance raises onComplete within this call, and a listener may drop the last other
    // reference to the loader.
    const Ref self(this);
    // Must come before the name changes, because ReleaseInstance gives the instance back to the
    // pool under the old m_AssetName.
    Clear();
    lastAssetName = std::exchange(m_AssetName, name);
    if (!m_HasStarted) return;
    // While the object is inactive the load is left to OnEnable. Each change sets the flag anew,
    // so only the latest name is loaded then.
    m_IsLoadDeferred = !owner().activeInHierarchy();
    if (!m_IsLoadDeferred && !m_AssetName.empty()) LoadTemplate();
}

void TemplateLoader::OnStart() {
    m_HasStarted = true;
    if (!m_AssetName.empty()) LoadTemplate();
}

void TemplateLoader::OnEnable() {
    // The exchange uses the flag up, so that enabling the object again does not load a second
    // time.
    if (std::exchange(m_IsLoadDeferred, false) && !m_AssetName.empty() && !m_Instance) LoadTemplate();
}

void TemplateLoader::LoadTemplate() {
    // An instance from the pool is complete within this call. Without a pool, or when the pool
    // returns none, the asset system loads the template.
    if (const Ref<SceneObjectPool> pool = isPool ? InstancePool() : nullptr) m_Instance = pool->Get(m_AssetName);
    if (m_Instance) return InitSceneObject();
    m_Loader = AssetUtility::LoadAsset<SceneObject>(m_AssetName);
    WhenLoaded(m_Loader, {this, &TemplateLoader::LoadDone});
}

void TemplateLoader::LoadDone(Ref<AssetInternalLoader> load) {
    // An earlier listener of the same load may have cleared this loader, or made it listen a second time.
    if (load != m_Loader) return;
    m_Loader = nullptr;
    if (IsDestroyed() || !load->Error().empty()) return;
    m_Instance = load->Instantiate<SceneObject>(transform());
    InitSceneObject();
}

void TemplateLoader::InitSceneObject() {
    if (m_Instance) PlaceInstance();
    CreateXSortingOrder();
    SetupModelStencil();
    // An exception from a listener ends here as a log entry and does not reach the caller of
    // set_assetName or the load that reported its end.
    try {
        onComplete();
    } catch (const std::exception& failure) {
        XLogger::ERROR(failure.what());
    }
}

void TemplateLoader::PlaceInstance() {
    // Activating objects can run other components' code, which may clear this loader. The local
    // reference keeps the instance usable for the remaining steps.
    const Ref<SceneObject> instance = m_Instance;
    instance->SetActive(true);
    if (ctrlQuality) QualityCtrlUtilty::MyEffectCtrl(instance);
    EngineExtension::SetParentEx(instance->transform(), transform(), prab_position, prab_rotation, Vector3::one());
    if (completeDisabled) owner().SetActive(false);
    if (layer != Layer::None) EngineExtension::SetLayer(instance->transform(), NameOf(layer), setChildLayer);

    // The cast passes the number on as it is, so EffectMaskingMode must keep the same numbering as
    // the engine's enum.
    const auto masking = isSrollMask ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction(effectMaskMode);
    for (const auto& particles : instance->GetComponentsInChildren<ParticleRenderer>())
        particles->maskInteraction = masking;
}

void TemplateLoader::CreateXSortingOrder() {
    // An order that is already on the object keeps its own settings; isUI and sortingOrder only
    // count for one that is added here.
    Ref<XGUI::XSortingOrder> order = GetComponent<XGUI::XSortingOrder>();
    if (!order) {
        order = AddComponent<XGUI::XSortingOrder>();
        order->set_isUI(isUI);
        order->set_sortingOrder(sortingOrder);
    }
    order->UpdateSortingOrder();
}

bool TemplateLoader::SetupModelStencil() {
    if (!m_CheckModelStencil || !m_Instance) return false;
    // The nearest stencil is looked up once and remembered. If it is destroyed, the weak reference
    // is empty and the next call searches again.
    if (!m_ModelStencil) m_ModelStencil = GetComponentInParent<IModelStencil>();
    if (!m_ModelStencil) return false;
    if (m_ModelStencil->StencilRef() <= 0) ModelStencilUtility::TryRemoveRendererFromStencil(m_Instance);
    m_ModelStencil->TryGetRendererNdoProcess(m_Instance, int(CompareFunction::Equal));
    return true;
}

void TemplateLoader::Clear() {
    // Members are emptied before their contents are released, here and in ReleaseInstance, so that
    // a nested call to Clear finds nothing to release twice.
    if (const auto pending = std::exchange(m_Loader, nullptr))
        pending->onComplete.Remove(this, &TemplateLoader::LoadDone);
    ReleaseInstance();
    // The sprites go after the instance, which shows them until then.
    for (const Ref<Sprite>& sprite : std::exchange(m_HeldSprites, {}))
        if (sprite) AssetUtility::DestroyAsset(sprite);
    onComplete.Clear();
}

void TemplateLoader::ReleaseInstance() {
    // The next instance brings its own animator, which PlayAnimation looks up on first use.
    m_Animator = nullptr;
    const Ref<SceneObject> instance = std::exchange(m_Instance, nullptr);
    if (!instance) return;
    // Without a pool, be it that isPool is off or that the pools are gone at shutdown, the
    // instance is destroyed through the asset system.
    if (const Ref<SceneObjectPool> pool = isPool ? InstancePool() : nullptr)
        pool->Release(instance, m_AssetName);
    else
        AssetUtility::DestroyAsset(instance);
}

void TemplateLoader::GoodItemClear() {
    for (const Ref<Transform>& child : transform()->GetChildren()) EngineExtension::SetActive(child, false);
}

void TemplateLoader::SetEffectAvtive(bool b) {
    if (m_Instance) m_Instance->SetActive(b);
}

void TemplateLoader::PlayAnimation(const std::string& clipName) {
    if (!m_Animator && m_Instance) m_Animator = m_Instance->GetComponent<Animator>();
    if (m_Animator) m_Animator->Play(clipName);
}

void TemplateLoader::RenderProperty_SetTexture(const std::string& relative, const std::string& spriteAssetName,
                                               bool isGrey) {
    if (relative.empty() || spriteAssetName.empty()) return;
    m_Retextures.push_back({relative, spriteAssetName});
    StartRoutine(LoadSprite(isGrey));
}

// Takes requests from the end of the shared queue, so the newest comes first. A request that finds
// no instance is dropped and not kept for the next one.
Routine TemplateLoader::LoadSprite(bool isGrey) {
    while (!m_Retextures.empty()) {
        // A copy, because the queue can grow or shrink while the routine waits for the sprite.
        const Retexture request = m_Retextures.back();
        m_Retextures.pop_back();
        const Ref<SceneObject> instance = m_Instance;
        if (!instance) continue;
        const auto renderer = EngineExtension::FindComponent<Renderer>(instance->transform(), request.path);

        if (AssetCache::ContainsRawObject(request.spriteName)) {
            if (renderer) SetMaterial(*renderer, Hold(AssetCache::GetRawObject<Sprite>(request.spriteName)), isGrey);
            continue;
        }
        if (!AssetUtility::Contains(request.spriteName)) break;
        const Ref<AssetInternalLoader> load = AssetUtility::LoadAsset<Sprite>(request.spriteName);
        co_await load;
        // An instance that went back to the pool meanwhile may be another loader's by now.
        if (!renderer || instance != m_Instance) continue;
        const bool hasFailed = !load || !load->Error().empty();
        // The error sprite is the component's own field and is not held, so Clear does not hand it
        // to DestroyAsset.
        SetMaterial(*renderer, hasFailed ? m_ErrorSprite : Hold(load->GetRawObject<Sprite>()), isGrey);
    }
}

// Makes one entry for each use, so a sprite that was fetched twice is also given back twice by
// Clear.
Ref<Sprite> TemplateLoader::Hold(const Ref<Sprite>& sprite) {
    m_HeldSprites.push_back(sprite);
    return sprite;
}

void TemplateLoader::SetMaterial(Renderer& renderer, const Ref<Sprite>& sprite, bool isGrey) {
    if (!sprite) return;
    // The grey material is made on first need and kept for later calls. If the shader is not
    // found, the renderer keeps its material and only the texture changes.
    if (isGrey && !m_GreyMaterial)
        if (const Ref<Shader> shader = XShader::GetShader("X_Shader/D_Particles/Particles Desaturate"))
            m_GreyMaterial = New<Material>(shader);
    if (isGrey && m_GreyMaterial) renderer.set_material(m_GreyMaterial);
    if (const Ref<Material> material = renderer.material()) material->SetTexture("_MainTex", sprite->texture());
}
