/*
 * Changes shaders, render queues, keywords and colours on the material copies worn by a model, and
 * undoes this by comparing each copy with its original. Initialize fills m_Renderers and
 * m_Materials; later operations on the copies walk those lists, so they find nothing to do while
 * the lists are empty. Shader changes start from the original's shader and queue, not from what
 * the copy wears now. Hair takes another path: a cached or loaded material asset replaces the copy
 * on the renderer, while m_Materials still holds the copy for RestoreOriginals to put back.
 */
#include "avatar/entity/XMaterialComponent.h"

#include "avatar/PartAssets.h"
#include "avatar/entity/XAvatar.h"
#include "avatar/entity/XAvatarPartMaterialQuality.h"
#include "core/XUtility.h"
#include "engine/base/Strings.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/scene/Frame.h"
#include "render/XShader.h"

using namespace Engine;
using AssetManagement::AssetInternalLoader;

namespace {

constexpr int kOpaqueQueue = 2000;
constexpr int kXrayQueue = kOpaqueQueue - 1;
constexpr int kLateHairQueue = 3001;
constexpr const char* kDyeKeyword = "_MULTICOLOR";
constexpr std::array kDyeProperties = {"_MultiColorR", "_MultiColorG", "_MultiColorB"};

GameStatic<Ref<XMaterialComponent::MaterialMap>> s_HairMaterials;

Color Unpack(uint32_t packed) {
    Color color;
    XUtility::UintToColor(packed, color);
    return color;
}

/// None when that would be the source itself, or when there is no such shader.
Ref<Shader> GetTargetShader(const Shader& source, const std::string& replacement, const std::string& extension) {
    // With source "A", no replacement and extension "B" the name is "AB"; replacement "C" makes it
    // "CB".
    const std::string name = (replacement.empty() ? source.name() : replacement) + extension;
    return name == source.name() ? nullptr : XShader::GetShader(name);
}

} // namespace

XMaterialComponent::XMaterialComponent() = default;
XMaterialComponent::~XMaterialComponent() = default;

void XMaterialComponent::Initialize() {
    if (std::exchange(m_IsInitialize, true)) return;
    m_Renderers = GetComponentsInChildren<Renderer>();
    // An object without children that still yields several renderers keeps just the first, so it
    // counts as a single-renderer model for dyes and hair.
    if (transform()->childCount() == 0 && m_Renderers.size() > 1) m_Renderers.resize(1);
    // A particle renderer beside others stays in m_Renderers but its materials are not recorded,
    // so shader, light and colour changes pass it by; a lone one is recorded.
    for (const Ref<Renderer>& renderer : m_Renderers)
        if (m_Renderers.size() == 1 || !renderer.As<ParticleRenderer>()) InitMaterialInfo(*renderer);
}

void XMaterialComponent::InitMaterialInfo(Renderer& renderer) {
    const std::vector<Ref<Material>> originals = renderer.sharedMaterials();
    const std::vector<Ref<Material>>& copies = renderer.materials();
    for (size_t i = 0; i < originals.size(); ++i) m_Materials.push_back({originals[i], copies[i]});
}

Ref<Renderer> XMaterialComponent::SingleRenderer() const {
    return m_Renderers.size() == 1 ? m_Renderers.front() : nullptr;
}

void XMaterialComponent::Reset() {
    ResetSahder();
    StopAllRoutines();
}

void XMaterialComponent::RestoreOriginals() {
    Reset();
    // Without this a load still under way could put its hair material on the model after it was
    // restored.
    ForgetHairLoad();
    for (const auto& [original, copy] : m_Materials)
        if (original && copy) copy->CopyPropertiesFromMaterial(original);
    // Hair may have replaced the copy on the renderer, so the first recorded copy is put back.
    if (const Ref<Renderer> renderer = SingleRenderer(); renderer && !m_Materials.empty())
        renderer->set_sharedMaterial(m_Materials.front().copy);
}

void XMaterialComponent::OnDestroy() {
    m_Renderers.clear();
    m_Materials.clear();
    ForgetHairLoad();
}

void XMaterialComponent::UpdateMaterialKeyword() {
    for (const MaterialPair& pair : m_Materials)
        XAvatarPartMaterialQuality::MaterialKeyword(pair.copy, uiShow, foceLowQuality);
}

void XMaterialComponent::UpdateMaterialLight(bool enabled, Vector3 dir, Color color) {
    for (const auto& [original, copy] : m_Materials) {
        if (!copy || !copy->HasProperty("_EnabledCustomLight")) continue;
        copy->SetInt("_EnabledCustomLight", enabled);
        if (copy->HasProperty("_LightDir")) copy->SetVector("_LightDir", Vector4(dir.x, dir.y, dir.z, 0));
        if (copy->HasProperty("_LightColor")) copy->SetColor("_LightColor", color);
    }
}

bool XMaterialComponent::UpdateMaterialShader(const std::string& repShaderName, const std::string& extShaderName) {
    if (repShaderName.empty() && extShaderName.empty()) return ResetSahder();
    bool changed = false;
    for (const MaterialPair& pair : m_Materials) changed |= RepMaterialSahder(pair, repShaderName, extShaderName);
    return changed;
}

bool XMaterialComponent::RepMaterialSahder(const MaterialPair& pair, const std::string& repShaderName,
                                           const std::string& extShaderName) {
    if (!pair.original || !pair.copy || !pair.original->shader() || !pair.copy->shader()) return false;
    const Ref<Shader> target = GetTargetShader(*pair.original->shader(), repShaderName, extShaderName);
    if (target) {
        // The original's queue is written after the swap, which also clears the 1999 that an
        // earlier X-ray may have left on the copy.
        const int queue = pair.original->renderQueue();
        pair.copy->set_shader(target);
        pair.copy->set_renderQueue(queue);
    }
    if (extShaderName == XAvatar::kXray) SetXrayRendererQueue(pair);
    return bool(target);
}

void XMaterialComponent::SetXrayRendererQueue(const MaterialPair& pair) {
    // Checks the shader the copy really wears, so a failed lookup does not move an ordinary
    // material to 1999. Originals below 2000 keep their queue.
    if (pair.original->renderQueue() < kOpaqueQueue || !Strings::Contains(pair.copy->shader()->name(), XAvatar::kXray))
        return;
    pair.copy->set_renderQueue(kXrayQueue);
    for (const Ref<Renderer>& renderer : m_Renderers) renderer->sortingOrder = 0;
}

bool XMaterialComponent::ResetSahder() {
    bool changed = false;
    for (const auto& [original, copy] : m_Materials) {
        if (!original || !copy || copy->shader() == original->shader()) continue;
        copy->set_shader(original->shader());
        copy->set_renderQueue(original->renderQueue());
        changed = true;
    }
    return changed;
}

void XMaterialComponent::UpdateMaterialColor(int part, uint32_t color) {
    if (!SingleRenderer()) return;
    // The colour 0 never uses the index, so the part is checked only for a real colour. Part 1
    // with 0xFFFF0000 sets _MultiColorG to opaque red.
    if (color != 0 && (part < 0 || part >= std::ssize(kDyeProperties))) Fail("{} has no dye {}", name(), part);
    for (const auto& [original, copy] : m_Materials) {
        if (!copy) continue;
        copy->SetKeyword(kDyeKeyword, color != 0);
        if (color != 0 && copy->HasProperty(kDyeProperties[part])) copy->SetColor(kDyeProperties[part], Unpack(color));
    }
}

void XMaterialComponent::UpdateHairColor(uint32_t colorStr) {
    if (colorStr == 0 || !SingleRenderer()) return;
    for (const auto& [original, copy] : m_Materials)
        if (copy && (m_Materials.size() == 1 || (copy->shader() && copy->shader()->name().ends_with("Hair"))))
            copy->set_color(Unpack(colorStr));
}

Ref<XMaterialComponent::MaterialMap> XMaterialComponent::hairMaterialList() {
    if (!*s_HairMaterials) *s_HairMaterials = New<MaterialMap>();
    return *s_HairMaterials;
}

void XMaterialComponent::ChangeHairMaterial(const std::string& name) {
    // An earlier choice that is still loading must not land on top of this one.
    ForgetHairLoad();
    if (const Ref<Material>* cached = hairMaterialList()->Find(name); cached && *cached) return UpdateMaterial(*cached);
    // Drops an entry whose material is gone, so that LoadDone can store the new one; it does not
    // overwrite existing keys.
    hairMaterialList()->Remove(name);
    // LoadDone accepts just the loader held in m_HairLoader, so the field is set before the
    // callback is attached.
    m_HairLoader = AssetManagement::AssetUtility::LoadAsset<Material>(name);
    WhenLoaded(m_HairLoader, {this, &XMaterialComponent::LoadDone});
}

void XMaterialComponent::ForgetHairLoad() {
    if (const auto loader = std::exchange(m_HairLoader, nullptr))
        loader->onComplete.Remove(this, &XMaterialComponent::LoadDone);
}

void XMaterialComponent::LoadDone(Ref<AssetInternalLoader> loader) {
    if (loader != m_HairLoader) return;
    m_HairLoader = nullptr;
    const Ref<Material> material = loader->Error().empty() ? loader->GetRawObject().As<Material>() : nullptr;
    if (!material) return;
    // The material "Red" is stored as "Red.mat", the name under which a later request must ask for
    // it to hit the map.
    const std::string key = material->name() + ".mat";
    if (!hairMaterialList()->ContainsKey(key)) hairMaterialList()->Set(key, loader->GetRawObject<Material>());
    UpdateMaterial(material);
}

void XMaterialComponent::UpdateMaterial(const Ref<Material>& material) {
    const Ref<Renderer> renderer = SingleRenderer();
    if (!renderer) return;
    renderer->set_sharedMaterial(material);
    // This writes to the material asset itself, so whatever else wears it gets queue 3001 as well.
    if (isUpdateOrder) material->set_renderQueue(kLateHairQueue);
}
