#pragma once

#include "engine/render/Shader.h"

namespace Engine {

/// A shader with values for its properties, keywords and a render queue. Values and keywords survive a change of
/// shader. A number that was never written reads as the shader's default.
class Material : public Object, public ShaderValues {
public:
    /// Without a living shader the material is drawn in magenta.
    explicit Material(const Ref<Shader>& shader);
    /// A copy of `source`, under the same name.
    explicit Material(const Ref<Material>& source);

    /// Shared materials on "Engine/Lit" and "Engine/Sprite": do not change them.
    static Ref<Material> defaultLit();
    static Ref<Material> defaultSprite();

    const Ref<Shader>& shader() const { return m_Shader; }
    /// With another shader the render queue goes back to the shader's.
    void set_shader(const Ref<Shader>& shader);

    /// The shader's queue until one is written; -1 goes back to it.
    int renderQueue() const;
    void set_renderQueue(int queue);
    /// Rises whenever some material's render queue may have changed, and whenever a material or a shader is destroyed,
    /// so that what keeps a material's queue, and that it is alive, knows when to read them again.
    HOST_ONLY static uint64_t changes() { return s_Changes; }
    int passCount() const;

    /// Whether the shader declares the property.
    bool HasProperty(int id) const;
    bool HasProperty(const std::string& name) const { return HasProperty(PropertyNames::IdOf(name)); }

    /// "_Color" and "_MainTex".
    Color color() const;
    void set_color(const Color& color);
    Ref<Texture> mainTexture() const;
    void set_mainTexture(const Ref<Texture>& texture);
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }

    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureOffset(const std::string& name, const Vector2& offset);
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureScale(const std::string& name, const Vector2& scale);

    void EnableKeyword(const std::string& keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(const std::string& keyword) { SetKeyword(keyword, false); }
    void SetKeyword(const std::string& keyword, bool enabled);
    bool IsKeywordEnabled(const std::string& keyword) const;
    HOST_ONLY const KeywordSet& keywords() const { return m_Keywords; }

    /// Takes the values, keywords and render queue of `source`, and keeps its own shader.
    void CopyPropertiesFromMaterial(const Ref<Material>& source);
    /// Sets each number that the shader declares, and both materials have, to a mix of the two. `t` is clamped, and
    /// either material may be this one.
    void Lerp(const Ref<Material>& from, const Ref<Material>& to, float t);

protected:
    Ref<Object> Clone() override;
    Vector4 DefaultOf(int id) const override;
    void ReleaseResources() override;

private:
    friend class Renderer;
    /// Whose destruction sends its materials' queues back to the default.
    friend class Shader;

    Vector4 Tiling(int tilingId) const;
    static void NoteChange() { ++s_Changes; }

    static inline uint64_t s_Changes = 0;

    // Every draw reads the shader and the queue, so they lie side by side.
    Ref<Shader> m_Shader;
    int m_RenderQueue = -1;
    /// The instance id of the renderer that made this copy for itself, or 0.
    int m_OwnerId = 0;
    KeywordSet m_Keywords;
};

} // namespace Engine
