/*
 * Holds a shader together with the numbers, textures, keywords and queue that a material sets for
 * it. Reads of a number fall back from the written value to the shader's declaration. Operations
 * that may alter the queue, or end the material's life, raise one counter shared by all materials,
 * which tells holders of a cached queue to read it again.
 */
#include "engine/render/Material.h"

#include "engine/render/ShaderSource.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

const int kColor = PropertyNames::IdOf("_Color");
const int kMainTex = PropertyNames::IdOf("_MainTex");

struct SharedMaterials {
    Ref<Material> lit;
    Ref<Material> sprite;
};

EngineStatic<SharedMaterials> s_Shared;

// Made on first use and then kept in s_Shared, so later callers get the same material.
Ref<Material> SharedMaterial(Ref<Material>& material, const char* shaderName) {
    if (!material) material = New<Material>(Shader::Find(shaderName));
    return material;
}

// True for a number written on the material itself, even if its shader does not declare it.
bool HasNumber(const Material& material, int id) {
    return material.values().numbers.Find(id) || material.HasProperty(id);
}

} // namespace

Material::Material(const Ref<Shader>& shader) : Object(shader ? shader->name() : ""), m_Shader(shader) {}

Material::Material(const Ref<Material>& source) : Object(source->name()), m_Shader(source->m_Shader) {
    CopyPropertiesFromMaterial(source);
}

Ref<Material> Material::defaultLit() {
    return SharedMaterial(s_Shared->lit, "Engine/Lit");
}

Ref<Material> Material::defaultSprite() {
    return SharedMaterial(s_Shared->sprite, "Engine/Sprite");
}

void Material::set_shader(const Ref<Shader>& shader) {
    RequireAlive();
    // Only a different shader drops the written queue; setting the same one again keeps it.
    if (shader != m_Shader) m_RenderQueue = -1;
    m_Shader = shader;
    NoteChange();
}

void Material::set_renderQueue(int queue) {
    m_RenderQueue = queue;
    NoteChange();
}

int Material::renderQueue() const {
    if (m_RenderQueue >= 0) return m_RenderQueue;
    return m_Shader ? m_Shader->renderQueue() : RenderQueue::kGeometry;
}

int Material::passCount() const {
    // Without a shader there is still one pass, so pass 0 remains valid.
    return m_Shader ? m_Shader->passCount() : 1;
}

bool Material::HasProperty(int id) const {
    return m_Shader && (m_Shader->source().numbers.Find(id) || m_Shader->source().textures.Find(id));
}

Color Material::color() const {
    return GetColor(kColor);
}

void Material::set_color(const Color& color) {
    SetColor(kColor, color);
}

Ref<Texture> Material::mainTexture() const {
    return GetTexture(kMainTex);
}

void Material::set_mainTexture(const Ref<Texture>& texture) {
    SetTexture(kMainTex, texture);
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    const Vector4 tiling = Tiling(PropertyNames::TilingOf(name));
    return {tiling.z, tiling.w};
}

// Scale and offset share one vector, scale in x and y, offset in z and w, so the half that is not
// being set is read first and written back. With a scale of (2, 2), an offset of (0.5, 0) stores
// (2, 2, 0.5, 0).
void Material::SetTextureOffset(const std::string& name, const Vector2& offset) {
    const int id = PropertyNames::TilingOf(name);
    const Vector4 tiling = Tiling(id);
    SetVector(id, Vector4(tiling.x, tiling.y, offset.x, offset.y));
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    return Tiling(PropertyNames::TilingOf(name)).xy();
}

void Material::SetTextureScale(const std::string& name, const Vector2& scale) {
    const int id = PropertyNames::TilingOf(name);
    const Vector4 tiling = Tiling(id);
    SetVector(id, Vector4(scale.x, scale.y, tiling.z, tiling.w));
}

void Material::SetKeyword(const std::string& keyword, bool enabled) {
    m_Keywords.Set(keyword, enabled);
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return m_Keywords.Contains(PropertyNames::IdOf(keyword));
}

void Material::CopyPropertiesFromMaterial(const Ref<Material>& source) {
    RequireAlive();
    source->RequireAlive();
    // Replaces the whole set: a value that only this material had is lost.
    values() = source->values();
    m_Keywords = source->m_Keywords;
    m_RenderQueue = source->m_RenderQueue;
    NoteChange();
}

void Material::Lerp(const Ref<Material>& from, const Ref<Material>& to, float t) {
    RequireAlive();
    if (!m_Shader) return;
    // Goes by this material's shader, not those of `from` and `to`. Each number is read from both
    // before it is written, which is why either may be this material.
    for (const auto& declared : m_Shader->source().numbers.entries()) {
        if (HasNumber(*from, declared.id) && HasNumber(*to, declared.id))
            SetVector(declared.id, Vector4::Lerp(from->GetVector(declared.id), to->GetVector(declared.id), t));
    }
}

// The copy takes the shader, values, keywords and queue, but not m_OwnerId, which starts at 0.
Ref<Object> Material::Clone() {
    return New<Material>(Ref<Material>(this));
}

Vector4 Material::DefaultOf(int id) const {
    const Vector4* declared = m_Shader ? m_Shader->source().numbers.Find(id) : nullptr;
    return declared ? *declared : Vector4();
}

void Material::ReleaseResources() {
    // Before the material is marked as destroyed, which nothing can see in between.
    NoteChange();
    // Lets go of the textures and the shader, which a destroyed material would otherwise keep for
    // as long as something refers to it. Numbers and keywords hold no such objects and stay.
    values().textures.Clear();
    m_Shader.Reset();
}

// A tiling never written reads as scale 1 and offset 0, so the texture is unchanged. It does not
// go through DefaultOf.
Vector4 Material::Tiling(int tilingId) const {
    const Vector4* tiling = values().numbers.Find(tilingId);
    return tiling ? *tiling : Vector4(1, 1, 0, 0);
}

} // namespace Engine
