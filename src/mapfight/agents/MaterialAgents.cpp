/*
 * Changes how a body looks through its renderer's shared material. The dissolve, ghost-eye and
 * stone agents swap in a material of their own and can put back the one remembered when the
 * renderer was set, so the renderer has to be set before an effect starts. The flash agent swaps
 * nothing: it writes properties into the material in place. Dissolve and stone materials may
 * arrive after the request, so their completions check that the effect is still wanted before they
 * swap.
 */
#include "mapfight/agents/MaterialAgents.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "engine/scene/Time.h"
#include "render/XShader.h"

using AssetManagement::AssetCache;
using AssetManagement::AssetUtility;
using Engine::Color;
using Engine::Material;

namespace RUdar::Scene {

namespace {

constexpr const char* kDissolveMaterial = "Custom_DissolveEffect.mat";
constexpr const char* kGhostEyeShader = "X_Shader/D_Effect/GhostEye";
const Color kBlack = {0, 0, 0, 1};

/// Takes the material to give back, once per renderer.
void Remember(Ref<Engine::SkinnedMeshRenderer>& held, Ref<Material>& old,
              const Ref<Engine::SkinnedMeshRenderer>& value) {
    // Setting the same renderer again must not read its material again: during an effect that
    // would be the effect's own, and Restore would then give the body the wrong one.
    if (held == value) return;
    held = value;
    old = value ? value->sharedMaterial() : nullptr;
}

void Restore(const Ref<Engine::SkinnedMeshRenderer>& renderer, const Ref<Material>& old) {
    if (old && renderer) renderer->set_sharedMaterial(old);
}

/// Gives a material of the asset system back.
void Release(Ref<Material>& material) {
    // A material that the asset cache does not hold, such as one built with New, is only let go by
    // clearing the reference.
    if (material && AssetCache::ContainsRawObject(material)) AssetUtility::DestroyAsset(material, 0);
    material = nullptr;
}

// A null loader counts as failed, so a caller may use the loader once this returns false.
bool Failed(const EtDeadDissolveAgent::Loader& loader) {
    return !loader || !loader->Error().empty();
}

} // namespace

// Dissolve.

void EtDeadDissolveAgent::set_renderer(const Ref<Engine::SkinnedMeshRenderer>& value) {
    Remember(m_renderer, old_Material, value);
}

void EtDeadDissolveAgent::Update(float deltaTime, float /*time*/) {
    if (!m_renderer || !m_breflective || m_autoTime >= 1) return;
    // Half the frame time makes the two seconds: a frame of 0.1 s adds 0.05. The last step may end
    // slightly above 1, after which the check above stops the advance.
    m_autoTime += deltaTime * 0.5f;
    if (const Ref<Material> material = m_renderer->sharedMaterial())
        material->SetFloat("_DissolveThreshold", m_autoTime);
}

void EtDeadDissolveAgent::PlayDissovle(Color color) {
    if (m_breflective) return;
    if (color != Color{0, 0, 0, 0}) pColor = color;
    // Set before DoReflective, because LoadDone swaps the material in only while this holds,
    // however late the load ends.
    m_wanted = true;
    DoReflective();
}

void EtDeadDissolveAgent::DoReflective() {
    if (!m_renderer) return;
    GetColorMaterial();
    // Still empty while the load is under way; LoadDone then does the swap and sets the flag
    // itself.
    if (!color_Material) return;
    m_renderer->set_sharedMaterial(color_Material);
    m_breflective = true;
}

void EtDeadDissolveAgent::GetColorMaterial() {
    if (color_Material) return;
    // A new request replaces the pending loader, so the callback comes off the old one first;
    // otherwise LoadDone could run for both.
    if (loader) loader->onComplete.Remove({this, &EtDeadDissolveAgent::LoadDone});
    loader = AssetUtility::LoadAsset<Material>(kDissolveMaterial);
    AssetManagement::WhenLoaded(loader, {this, &EtDeadDissolveAgent::LoadDone});
}

void EtDeadDissolveAgent::LoadDone(Loader load) {
    // Compared first, so that the completion of another load does not clear the pending one.
    if (load == loader) loader = nullptr;
    if (Failed(load)) return;
    const Ref<Material> loaded = load->GetRawObject<Material>();
    if (!loaded) return;
    if (color_Material) {
        // An earlier load already gave the material.
        AssetUtility::DestroyAsset(loaded, 0);
        return;
    }
    color_Material = loaded;
    // The dissolve material is shared by name, so it takes the body's own main texture to keep
    // showing that body.
    if (old_Material) color_Material->SetTexture("_MainTex", old_Material->GetTexture("_MainTex"));
    color_Material->SetColor("_DissolveEdgeColor", pColor);
    // A cancel or a reset since the request leaves the body as it is.
    if (!m_wanted || !m_renderer) return;
    m_renderer->set_sharedMaterial(color_Material);
    m_breflective = true;
}

void EtDeadDissolveAgent::CanelReflective() {
    m_breflective = false;
    // Without this, a load still under way would swap the dissolve in after the cancel.
    m_wanted = false;
    Restore(m_renderer, old_Material);
    m_autoTime = 0;
}

void EtDeadDissolveAgent::Reset() {
    CanelReflective();
    m_autoTime = 0;
}

void EtDeadDissolveAgent::Clean() {
    // Comes first, while the renderer and the remembered material are still held; once they are
    // cleared there is nothing left to restore.
    CanelReflective();
    m_autoTime = 0;
    if (loader) {
        // Taken off so that a late completion does not hand a material to an agent already
        // cleaned.
        loader->onComplete.Remove({this, &EtDeadDissolveAgent::LoadDone});
        loader = nullptr;
    }
    Release(color_Material);
    m_renderer = nullptr;
    old_Material = nullptr;
}

// Ghost eyes.

void EtGhostEyeAgent::set_renderer(const Ref<Engine::SkinnedMeshRenderer>& value) {
    Remember(m_renderer, old_Material, value);
}

void EtGhostEyeAgent::PlayGhostEye() {
    if (m_isGhostEye) return;
    GetColorMaterial(nullptr);
    // With no shader or no renderer the flag stays false, so a later call tries again.
    if (!color_Material || !m_renderer) return;
    m_renderer->set_sharedMaterial(color_Material);
    m_isGhostEye = true;
}

void EtGhostEyeAgent::GetColorMaterial(const Ref<Material>& /*srcMateria*/) {
    // Built once and kept across Reset, so that later ghost-eye states reuse it.
    if (color_Material) return;
    const Ref<Engine::Shader> shader = XShader::GetShader(kGhostEyeShader);
    if (!shader) return;
    color_Material = New<Material>(shader);
    if (old_Material) color_Material->SetTexture("_MainTex", old_Material->GetTexture("_MainTex"));
}

void EtGhostEyeAgent::Reset() {
    Restore(m_renderer, old_Material);
    m_isGhostEye = false;
}

void EtGhostEyeAgent::Clean() {
    Release(color_Material);
    m_renderer = nullptr;
    old_Material = nullptr;
}

// Flashes.

void EtReflectiveAgent::Update(float /*deltaTime*/, float time) {
    if (!renderer) return;
    if (autoClearTime > 0 && time > autoClearTime) {
        CanelReflective();
        autoClearTime = 0;
    }
}

void EtReflectiveAgent::PlayHitWither(float power, float time) {
    // Only OnReflective sets this flag. A second hit during a hit flash therefore flashes again
    // and moves the end time.
    if (m_breflective) return;
    DoReflective({1, 1, 1, 1}, power);
    // An absolute time: a flash of 0.2 s begun at 12 s is cancelled by the first Update past 12.2.
    autoClearTime = Engine::Time::time() + time;
}

void EtReflectiveAgent::OnReflective(int colorT, float range) {
    m_breflective = true;
    Color color = {1, 1, 1, 1};
    switch (colorT) {
    case 1: color = {1, 0, 0, 1}; break;
    case 2: color = {0, 1, 0, 1}; break;
    case 3: color = {1, 0.9215686f, 0.0156863f, 1}; break;
    default: break;
    }
    DoReflective(color, range);
}

void EtReflectiveAgent::DoReflective(Color colora, float range) {
    const Ref<Material> material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material) return;
    // The material's properties choose the way to flash, and _ColorRange wins if both are there. A
    // material with neither is left untouched.
    if (material->HasProperty("_ColorRange")) {
        oAlbedo.reset();
        if (oColor == kBlack) oColor = material->GetColor("_FlashColor");
        material->SetColor("_FlashColor", colora);
        material->SetFloat("_ColorRange", range);
        if (material->HasProperty("_MatCapPower")) material->SetFloat("_MatCapPower", 3);
        m_flash = Flash::Range;
    } else if (material->HasProperty("_DiffuseScatteringColor")) {
        oColor = kBlack;
        // Saved by the first flash only; a second one before the cancel would otherwise store the
        // flash's values as the originals.
        if (!oAlbedo)
            oAlbedo = Albedo{.color = material->GetColor("_DiffuseScatteringColor"),
                             .exponent = material->GetFloat("_DiffuseScatteringExponent"),
                             .offset = material->GetFloat("_DiffuseScatteringOffset"),
                             .dirction = material->GetVector("_DiffuseScatteringDir")};
        material->SetColor("_DiffuseScatteringColor", colora);
        material->SetFloat("_DiffuseScatteringOffset", 0.1f);
        material->SetFloat("_DiffuseScatteringExponent", 9);
        m_flash = Flash::Scattering;
    }
}

void EtReflectiveAgent::CanelReflective() {
    if (!renderer) return;
    m_breflective = false;
    if (const Ref<Material> material = renderer->sharedMaterial()) {
        // Black is also the usual flash colour, so the branch that flashed decides, not the colour saved.
        if (m_flash == Flash::Range) {
            material->SetFloat("_ColorRange", 0);
        } else if (m_flash == Flash::Scattering && oAlbedo) {
            material->SetColor("_DiffuseScatteringColor", oAlbedo->color);
            material->SetFloat("_DiffuseScatteringOffset", oAlbedo->offset);
            material->SetFloat("_DiffuseScatteringExponent", oAlbedo->exponent);
            material->SetVector("_DiffuseScatteringDir", oAlbedo->dirction);
        }
    }
    // Forgetting the flash lets the next one save the material's values afresh, and makes a
    // repeated cancel leave the material alone.
    m_flash = Flash::None;
    oColor = kBlack;
    oAlbedo.reset();
}

void EtReflectiveAgent::Reset() {
    CanelReflective();
    autoClearTime = 0;
}

void EtReflectiveAgent::Clean() {
    // Has to precede dropping the renderer, since the cancel returns early without one.
    Reset();
    renderer = nullptr;
}

// Stone.

void EtStoneAgent::set_renderer(const Ref<Engine::SkinnedMeshRenderer>& value) {
    Remember(m_renderer, old_Material, value);
}

void EtStoneAgent::IntoStoneState(const std::string& name) {
    // Set before the load starts, because the completion gives the material back if the stone
    // state is not on.
    m_isStoneState = true;
    GetColorMaterial(name);
}

void EtStoneAgent::GetColorMaterial(const std::string& name) {
    if (!color_Material)
        LoadAsync(name);
    else if (m_renderer)
        m_renderer->set_sharedMaterial(color_Material);
}

void EtStoneAgent::LoadAsync(const std::string& name) {
    // The name comes without its extension: "rock" asks for "rock.mat".
    const std::string assetName = name + ".mat";
    if (AssetCache::ContainsRawObject(assetName)) {
        color_Material = AssetCache::GetRawObject<Material>(assetName);
        if (m_renderer) m_renderer->set_sharedMaterial(color_Material);
        return;
    }
    if (!AssetUtility::Contains(assetName)) return;
    // Held weakly, so that a pending load does not keep the agent alive; the completion finds null
    // if it is gone.
    const WeakRef<EtStoneAgent> self = this;
    AssetManagement::WhenLoaded(AssetUtility::LoadAsset<Material>(assetName),
                                [self](const EtDeadDissolveAgent::Loader& load) {
                                    const Ref<EtStoneAgent> agent = self.Lock();
                                    if (Failed(load)) return;
                                    const Ref<Material> loaded = load->GetRawObject<Material>();
                                    if (!loaded) return;
                                    // Left meanwhile, or given by an earlier load: the reference goes back.
                                    if (!agent || !agent->m_isStoneState || agent->color_Material) {
                                        AssetUtility::DestroyAsset(loaded, 0);
                                        return;
                                    }
                                    agent->color_Material = loaded;
                                    if (agent->m_renderer) agent->m_renderer->set_sharedMaterial(loaded);
                                });
}

void EtStoneAgent::OutStoneState() {
    m_isStoneState = false;
    Reset();
}

void EtStoneAgent::Reset() {
    // The stone material itself stays held, so the next stone state can swap it in without a load.
    Restore(m_renderer, old_Material);
    m_isStoneState = false;
}

void EtStoneAgent::Clean() {
    // The body does not get its own material back here; that takes a Reset or OutStoneState
    // beforehand, while the renderer is still known.
    Release(color_Material);
    m_renderer = nullptr;
    old_Material = nullptr;
}

} // namespace RUdar::Scene
